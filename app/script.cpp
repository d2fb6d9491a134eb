/*
 * Reads a script with one step per line and drives the client through a Host. parseScript splits
 * each line into words and checks the verb and its argument count. runScript hands the steps in
 * order to one StepRunner, which looks up the verb's handler and returns "" or why the step
 * failed. The first failure stops the run and reports the step with its line. Waiting steps go
 * through Host::runUntil, so what they wait for is checked while the main loop works. The runner
 * keeps the cpu-start time and the saved relay address from one step to the next.
 */
#include "app/script.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/host.h"
#include "app/screen_rest.h"
#include "app/view_finder.h"
#include "devserver/answer.h"
#include "devserver/dev_server.h"
#include "devserver/im_state.h"
#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/file_io.h"
#include "platform/base/format.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/time_zone.h"
#include "platform/base/value.h"
#include "platform/driving/base/thread_usage.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/responder.h"
#include "platform/ui/views/view.h"

namespace client {
namespace {

namespace fs = std::filesystem;

// A guard, not a pace: a step ends as soon as what it waits for happens, so only a client that
// never gets there meets it, however loaded the machine.
constexpr double kDefaultWaitSeconds = 60;
// How long a step waits for the animations it started to end.
constexpr double kSettleSeconds = 2;
// How far a swipe moves, in points, from the center of the area it starts in.
constexpr double kSwipeDistance = 200;
// Port 1 of the loopback: nothing listens there, so a connection is refused at once.
constexpr char kUnreachableRelay[] = "http://127.0.0.1:1/im";

// The real clock's wall time moved to a chosen moment; it runs on from there. Timers follow
// the monotonic time, which is left alone.
class OffsetClock : public base::Clock {
 public:
  // The offset is fixed at construction: with a real wall time of 900 and wallStart 1000 it is
  // 100, and wallSeconds then keeps ticking on from 1000.
  explicit OffsetClock(double wallStart) { offset_ = wallStart - realWall(); }
  double wallSeconds() const override { return realWall() + offset_; }
  double monotonicSeconds() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }

 private:
  static double realWall() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }
  double offset_ = 0;
};

// Splits a line into words; double quotes keep spaces, with \" \\ and \n inside them.
std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string* error) {
  // Quoted and unquoted words may follow each other without a blank: "a"b gives the two words a
  // and b, while ab"c stays one word with its quote.
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    // A quoted word may be empty: "" gives one empty word.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash takes the next character as it stands, except n, which becomes a newline:
        // "a\"b" gives a"b. A backslash that ends the line is kept as itself.
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          word += e == 'n' ? '\n' : e;
        } else {
          word += c;
        }
      }
      // An unclosed quote fails the whole line rather than taking the rest of it as the word.
      if (!closed) {
        *error = "a quote is not closed";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The whole text has to be the number: "2.5" gives 2.5, while "2s" and "" give nullopt.
std::optional<double> number(const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0') return std::nullopt;
  return value;
}

std::string inQuotes(const std::string& text) {
  return "\"" + text + "\"";
}

// Stops adding texts once the list is longer than 300 characters, so the last text added may carry
// it a little past that before ", ..." is appended.
std::string onScreen() {
  std::string list;
  for (const std::string& text : visibleTexts(screenRoot())) {
    if (list.size() > 300) {
      list += ", ...";
      break;
    }
    list += (list.empty() ? "" : ", ") + inQuotes(text);
  }
  return list.empty() ? "no text on screen" : "on screen: " + list;
}

// Absolute paths are kept; relative ones are joined onto dir.
std::string resolve(const std::string& dir, const std::string& path) {
  fs::path p(path);
  return p.is_absolute() ? path : (fs::path(dir) / p).string();
}

// Runs one step; returns "" or why it failed.
class StepRunner {
 public:
  explicit StepRunner(ScriptContext& context) : context_(context) {}

  // Takes the handler for the step's verb from a table built on the first call.
  std::string run(const ScriptStep& step) {
    using Handler = std::string (StepRunner::*)(const std::vector<std::string>&);
    static const std::map<std::string, Handler> kHandlers = {
        {"wait", &StepRunner::wait},
        {"gone", &StepRunner::gone},
        {"tap", &StepRunner::tap},
        {"tap-at", &StepRunner::tapAt},
        {"type", &StepRunner::type},
        {"swipe", &StepRunner::swipe},
        {"back", &StepRunner::back},
        {"screenshot", &StepRunner::screenshot},
        {"clock", &StepRunner::clock},
        {"answer", &StepRunner::answer},
        {"message", &StepRunner::message},
        {"idle", &StepRunner::idle},
        {"picture", &StepRunner::picture},
        {"onscreen", &StepRunner::onscreen},
        {"cpu-start", &StepRunner::cpuStart},
        {"cpu-at-most", &StepRunner::cpuAtMost},
        {"relay", &StepRunner::relay},
    };
    // Fails every step while the application has no screen root, before any handler runs.
    if (!screenRoot()) return "the application shows no window";
    // at() finds every verb parseScript lets through, because arities lists the same seventeen
    // verbs as this table.
    return (this->*kHandlers.at(step.verb))(step.args);
  }

 private:
  // The time-out is the argument at index, or kDefaultWaitSeconds when the step has no argument
  // there. Text that is not a number gives nullopt, with the reason written to error.
  std::optional<double> seconds(const std::vector<std::string>& args, size_t index,
                                std::string* error) {
    if (args.size() <= index) return kDefaultWaitSeconds;
    auto value = number(args[index]);
    if (!value || *value < 0) *error = "the time-out " + inQuotes(args[index]) + " is not seconds";
    return value;
  }

  bool waitFor(const std::function<bool()>& done, double timeout) {
    return context_.host.runUntil(done, timeout);
  }

  // Lets what a step started finish: posted work, then the animations.
  void settle() {
    // The wait pumps the main loop for up to kSettleSeconds. runPending then runs whatever is
    // still posted, and it runs even when the time passes with animations still going.
    context_.host.runUntil([] { return !isAnimating(screenRoot()); }, kSettleSeconds);
    base::RunLoop::main().runPending();
  }

  std::string wait(const std::vector<std::string>& args) {
    std::string error;
    auto timeout = seconds(args, 1, &error);
    if (!timeout) return error;
    // On a time-out the failure lists the texts on screen, so a script's author can see what
    // showed instead.
    if (waitFor([&] { return findViewShowing(screenRoot(), args[0]).has_value(); }, *timeout))
      return "";
    return inQuotes(args[0]) + " did not appear within " + base::format("%g", *timeout) + " s; " +
           onScreen();
  }

  std::string gone(const std::vector<std::string>& args) {
    std::string error;
    auto timeout = seconds(args, 1, &error);
    if (!timeout) return error;
    if (waitFor([&] { return !findViewShowing(screenRoot(), args[0]).has_value(); }, *timeout))
      return "";
    return inQuotes(args[0]) + " is still on screen after " + base::format("%g", *timeout) + " s";
  }

  // The picture counts as shown when an image view on screen holds the very image the loader
  // keeps for its URL: a placeholder, or a picture that failed to load, never matches.
  std::string picture(const std::vector<std::string>& args) {
    std::string error;
    auto timeout = seconds(args, 1, &error);
    if (!timeout) return error;
    // A path without a scheme is joined onto the server.address setting: "/tribe/a.png" becomes
    // that address followed by /tribe/a.png.
    std::string url = args[0].find("://") != std::string::npos
                          ? args[0]
                          : base::Settings::shared().string("server.address") + args[0];
    auto shown = [&] {
      // The image is looked up again in the memory cache on each check. It counts only when an
      // image view holds that same image object.
      auto image = kits::ImageCache::sharedImageCache().imageFromMemoryCacheForKey(url);
      return image && findTopmost(screenRoot(), [&](const ui::View& view) {
                        auto* imageView = dynamic_cast<const ui::ImageView*>(&view);
                        return imageView && imageView->image() == image;
                      }).has_value();
    };
    if (waitFor(shown, *timeout)) return "";
    return "no image view shows the picture of " + url + " within " + base::format("%g", *timeout) +
           " s";
  }

  std::string tapPoint(ui::Point point) {
    // The step settles even when nothing took the touch, and only then reports the miss.
    auto hit = ui::driving::tap(screenRoot(), point);
    settle();
    return hit ? "" : "nothing on screen takes a touch there";
  }

  std::string tap(const std::vector<std::string>& args) {
    std::optional<FoundView> found;
    std::string error;
    auto timeout = seconds(args, 1, &error);
    if (!timeout) return error;
    // Keeps the view found on the last check, so the tap goes to the center of the visible rect it
    // had at that moment.
    waitFor(
        [&] {
          found = findViewShowing(screenRoot(), args[0]);
          return found.has_value();
        },
        *timeout);
    if (!found) return "no view shows " + inQuotes(args[0]) + "; " + onScreen();
    return tapPoint(found->visibleRect.center());
  }

  std::string tapAt(const std::vector<std::string>& args) {
    // The point is taken in the screen root's coordinates.
    auto x = number(args[0]);
    auto y = number(args[1]);
    if (!x || !y) return "the point " + args[0] + " " + args[1] + " is not two numbers";
    return tapPoint(ui::Point{*x, *y});
  }

  std::string type(const std::vector<std::string>& args) {
    // Types only into the current first responder, and only when that responder is a text input.
    auto input = std::dynamic_pointer_cast<ui::TextInput>(ui::Responder::currentFirstResponder());
    if (!input) return "nothing is being edited; tap a text field first";
    bool typed = ui::driving::typeText(*input, args[0]);
    settle();
    return typed ? "" : "the text input refused the keys";
  }

  std::string swipe(const std::vector<std::string>& args) {
    static const std::map<std::string, ui::Point> kDirections = {
        {"up", {0, -1}}, {"down", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
    auto direction = kDirections.find(args[0]);
    if (direction == kDirections.end())
      return "the direction " + inQuotes(args[0]) + " is not up, down, left or right";
    auto root = screenRoot();
    // The swipe starts at the center of the whole screen, or of the named view's visible rect. An
    // "up" swipe from (160, 300) ends at (160, 100).
    ui::Rect area = root->bounds();
    if (args.size() > 1) {
      auto found = findViewShowing(root, args[1]);
      if (!found) return "no view shows " + inQuotes(args[1]) + "; " + onScreen();
      area = found->visibleRect;
    }
    ui::Point from = area.center();
    ui::Point to{from.x + direction->second.x * kSwipeDistance,
                 from.y + direction->second.y * kSwipeDistance};
    ui::driving::pan(root, from, to);
    settle();
    return "";
  }

  std::string back(const std::vector<std::string>&) {
    // The back button is the topmost view whose superview is a navigation bar and which is that
    // bar's back button.
    auto found = findTopmost(screenRoot(), [](const ui::View& view) {
      auto* bar = dynamic_cast<const ui::NavigationBar*>(view.superview().get());
      return bar && bar->backButton().get() == &view;
    });
    if (!found) return "no back button on screen";
    return tapPoint(found->visibleRect.center());
  }

  std::string onscreen(const std::vector<std::string>& args) {
    auto root = screenRoot();
    auto found = findViewShowing(root, args[0]);
    if (!found) return "no view shows " + inQuotes(args[0]) + "; " + onScreen();
    const ui::View& view = *found->view;
    // The frame is converted into the root's coordinates, so both edge checks compare in screen
    // terms. Only the left and right edges are checked.
    ui::Rect frame = view.convertRectToView(view.bounds(), root.get());
    ui::Rect screen = root->bounds();
    auto where = [](const ui::Rect& r) {
      return base::format("(%g, %g, %g, %g)", r.minX(), r.minY(), r.width(), r.height());
    };
    if (frame.minX() < screen.minX() || frame.maxX() > screen.maxX())
      return inQuotes(args[0]) + " at " + where(frame) + " runs past the screen " + where(screen);
    // The whole text fits the view that shows it: nothing cut at its edge.
    ui::Size needed = view.sizeThatFits({frame.width(), 0});
    // Comparing against the frame's size rounded up keeps fractional frames from failing: a frame
    // 99.4 wide still passes a text that needs 100.
    if (needed.width > std::ceil(frame.width()) || needed.height > std::ceil(frame.height())) {
      return inQuotes(args[0]) + " needs " + base::format("%g x %g", needed.width, needed.height) +
             " but has " + where(frame);
    }
    return "";
  }

  std::string cpuStart(const std::vector<std::string>&) {
    cpuStart_ = base::driving::threadCpuSeconds();
    return "";
  }

  std::string cpuAtMost(const std::vector<std::string>& args) {
    auto limit = number(args[0]);
    if (!limit || *limit < 0) return inQuotes(args[0]) + " is not seconds";
    if (!cpuStart_) return "no cpu-start before";
    // The CPU time spent is printed on every check, whether or not it passes the limit.
    double spent = base::driving::threadCpuSeconds() - *cpuStart_;
    std::printf("script: %.3f s of the main thread's CPU since cpu-start\n", spent);
    if (spent > *limit)
      return base::format("the main thread spent %.3f s of CPU, more than %g", spent, *limit);
    return "";
  }

  std::string screenshot(const std::vector<std::string>& args) {
    std::string path = resolve(context_.outputDir, args[0]);
    std::error_code ec;
    // A failure to create the directories is ignored here and shows up as writePNG failing.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Runs what is still posted on the main loop before the screen root is drawn into the file.
    base::RunLoop::main().runPending();
    if (!ui::Renderer::writePNG(*screenRoot(), path)) return "could not write " + path;
    return "";
  }

  std::string clock(const std::vector<std::string>& args) {
    // A date and a time given as two words are joined back together with a space.
    std::string text = args[0] + (args.size() > 1 ? " " + args[1] : "");
    std::optional<double> when;
    // The patterns are tried from the most precise down, and the first that parses wins. A date
    // with hours and minutes but no seconds fails the first pattern and matches the second.
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
      if (!when) when = base::parseDate(text, pattern, base::TimeZone::device());
    }
    if (!when) return inQuotes(text) + " is not a date like \"2026-05-01 18:00\"";
    // The installed clock moves only wall time. Timers follow monotonic time, so they are not
    // moved.
    base::testing::installClock(std::make_shared<OffsetClock>(*when));
    return "";
  }

  std::string answer(const std::vector<std::string>& args) {
    if (!context_.server) return "answers need the built-in devserver (run without --server)";
    size_t slash = args[0].find('/');
    // The slash may not be the first or last character: "Group/getMembersInfo" becomes the key
    // "interface=Group&api=getMembersInfo".
    if (slash == std::string::npos || slash == 0 || slash + 1 == args[0].size())
      return inQuotes(args[0]) + " is not MODULE/ACTION";
    // The body file is read relative to the script's own directory, not the output directory.
    std::string path = resolve(context_.scriptDir, args[1]);
    auto body = base::readFile(path);
    if (!body) return "cannot read " + path;
    int status = 200;
    if (args.size() > 2) {
      auto code = number(args[2]);
      // Any status from 100 to 599 is taken, and a fractional one is cut down: 200.5 becomes 200.
      if (!code || *code < 100 || *code > 599) return inQuotes(args[2]) + " is not an HTTP status";
      status = static_cast<int>(*code);
    }
    devserver::Answer answer;
    answer.body = *body;
    answer.status = status;
    context_.server->addOneTimeAnswer(
        "interface=" + args[0].substr(0, slash) + "&api=" + args[0].substr(slash + 1), answer);
    return "";
  }

  // The body file, resolved against the script's directory, has to hold a JSON object. The first
  // argument and the target are passed to the relay as they stand.
  std::string message(const std::vector<std::string>& args) {
    if (!context_.server) return "messages need the built-in devserver (run without --server)";
    std::string path = resolve(context_.scriptDir, args[2]);
    auto text = base::readFile(path);
    if (!text) return "cannot read " + path;
    auto body = base::parseJson(*text);
    if (!body || !body->is_object()) return path + " holds no message body (a JSON object)";
    auto& relay = context_.server->messagingRelay();
    // "tribe:NAME" writes to the tribe of that name, whose id the script cannot know.
    constexpr std::string_view kTribe = "tribe:";
    // A target without the "tribe:" prefix is posted with false as it stands. A tribe name is
    // first resolved to the tribe's id and posted with true.
    if (!args[1].starts_with(kTribe)) {
      return refusal(relay.postSystemMessage(args[0], args[1], false, *body));
    }
    std::string tribe = relay.tribeNamed(args[1].substr(kTribe.size()));
    // An empty id from tribeNamed means the relay holds no tribe by that name.
    if (tribe.empty())
      return "the relay holds no tribe named " + inQuotes(args[1].substr(kTribe.size()));
    return refusal(relay.postSystemMessage(args[0], tribe, true, *body));
  }

  // Why the relay did not send a message; "" when it did.
  static std::string refusal(const devserver::ImState::Outcome& outcome) {
    // A code of 0 means the relay sent the message. The too-large case takes the field and limit
    // from the outcome's data, falling back to "body" and 0.
    switch (outcome.code) {
      case 0:
        return "";
      case devserver::im::kNotSaved:
        return "the relay could not store the message (code 5000), so it was not sent";
      case devserver::im::kTooLarge:
        return "the relay refused the message: its " + outcome.data.value("field", "body") +
               " is over " + std::to_string(outcome.data.value("limit", 0)) + " bytes";
      default:
        return "the relay refused the message with code " + std::to_string(outcome.code);
    }
  }

  // The client's line to the messaging relay: "off" points it at a port where nothing listens,
  // so each call from then on goes unanswered (one already waiting at the relay still gets its
  // answer); "on" points it back.
  std::string relay(const std::vector<std::string>& args) {
    base::Settings& settings = base::Settings::shared();
    if (args[0] == "off") {
      // Saves the address only on the first "off", so a second "off" cannot overwrite the real
      // address with the unreachable one.
      if (!relayAddress_) relayAddress_ = settings.string("messaging.address");
      settings.set("messaging.address", kUnreachableRelay);
      return "";
    }
    if (args[0] == "on") {
      // An "on" with no "off" before it leaves the setting untouched.
      if (relayAddress_) settings.set("messaging.address", *relayAddress_);
      relayAddress_.reset();
      return "";
    }
    return inQuotes(args[0]) + " is not on or off";
  }

  std::string idle(const std::vector<std::string>& args) {
    std::string error;
    auto timeout = seconds(args, 0, &error);
    if (!timeout) return error;
    // At rest twice, with what the last completions posted run between: an answer's handler
    // may start the next request or picture only then.
    auto atRest = [] { return isAtRest(screenRoot()); };
    // Each of the two waits gets the whole time-out, so the step can take up to twice the time it
    // was given.
    if (waitFor(atRest, *timeout)) {
      base::RunLoop::main().runPending();
      if (waitFor(atRest, *timeout)) return "";
    }
    return "the client did not come to rest within " + base::format("%g", *timeout) +
           " s (requests in flight, pictures loading or views animating)";
  }

  ScriptContext& context_;
  std::optional<double> cpuStart_;           // the main thread's CPU time at cpu-start
  std::optional<std::string> relayAddress_;  // the relay's address while it is off
};

// The fewest and most arguments a verb takes after itself.
struct Arity {
  size_t min;
  size_t max;
};

const std::map<std::string, Arity>& arities() {
  static const std::map<std::string, Arity> kArities = {
      {"wait", {1, 2}},    {"gone", {1, 2}},     {"tap", {1, 2}},       {"tap-at", {2, 2}},
      {"type", {1, 1}},    {"swipe", {1, 2}},    {"back", {0, 0}},      {"screenshot", {1, 1}},
      {"clock", {1, 2}},   {"answer", {2, 3}},   {"message", {3, 3}},   {"idle", {0, 1}},
      {"picture", {1, 2}}, {"onscreen", {1, 1}}, {"cpu-start", {0, 0}}, {"cpu-at-most", {1, 1}},
      {"relay", {1, 1}},
  };
  return kArities;
}

}  // namespace

// Because the loop runs while start is at most the text's size, a last line without a newline is
// still read. After a final newline the loop reads one more empty line and skips it.
ScriptParse parseScript(std::string_view text) {
  ScriptParse parse;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Drops the carriage return that CRLF line endings leave at the end of a line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    // Blank lines and lines starting with # are skipped but still counted, so reported line
    // numbers match the file.
    if (first == std::string_view::npos || line[first] == '#') continue;

    // Clearing the steps means a parse that failed never carries steps along with its error.
    auto fail = [&](const std::string& why) {
      parse.error = "line " + std::to_string(lineNumber) + ": " + why;
      parse.steps.clear();
      return parse;
    };
    std::string error;
    auto words = splitWords(line, &error);
    if (!words) return fail(error);
    ScriptStep step;
    step.line = lineNumber;
    step.source = std::string(line.substr(first));
    // words cannot be empty here, because the line has a non-blank character. A line holding only
    // "" gives the empty verb, which then fails as unknown.
    step.verb = words->front();
    step.args.assign(words->begin() + 1, words->end());
    auto arity = arities().find(step.verb);
    if (arity == arities().end()) return fail("unknown step " + inQuotes(step.verb));
    // "tap-at 10" fails with "\"tap-at\" takes 2 arguments". A wait given three arguments fails
    // with "takes 1 to 2 arguments".
    if (step.args.size() < arity->second.min || step.args.size() > arity->second.max)
      return fail(inQuotes(step.verb) + " takes " + std::to_string(arity->second.min) +
                  (arity->second.max > arity->second.min
                       ? " to " + std::to_string(arity->second.max)
                       : "") +
                  " arguments");
    parse.steps.push_back(std::move(step));
  }
  return parse;
}

ScriptResult runScript(const std::vector<ScriptStep>& steps, ScriptContext& context) {
  StepRunner runner(context);
  for (size_t i = 0; i < steps.size(); ++i) {
    const ScriptStep& step = steps[i];
    if (context.verbose) {
      std::printf("script: [%zu] %s\n", i + 1, step.source.c_str());
      // Whoever runs the script sees how far it got, even while a step waits.
      std::fflush(stdout);
    }
    std::string why = runner.run(step);
    // If the application terminated, that replaces the step's own result, even when the step
    // succeeded.
    if (context.host.isTerminated()) why = "the application terminated";
    if (!why.empty()) {
      // The report names the step's position among all steps, its line in the file and its source
      // text, followed by the reason.
      return {false, "step " + std::to_string(i + 1) + " (line " + std::to_string(step.line) +
                         ": " + step.source + "): " + why};
    }
  }
  return {};
}

ScriptResult runScriptFile(const std::string& path, ScriptContext& context) {
  auto text = base::readFile(path);
  if (!text) return {false, "cannot read the script " + path};
  ScriptParse parse = parseScript(*text);
  if (!parse.error.empty()) return {false, path + ", " + parse.error};
  // The script's directory is set only after the parse succeeds. A path with no directory part
  // gives ".".
  context.scriptDir = fs::path(path).parent_path().string();
  if (context.scriptDir.empty()) context.scriptDir = ".";
  return runScript(parse.steps, context);
}

}  // namespace client
