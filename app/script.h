// The script mode: a small text script of steps that walks the client as a person would and
// takes screenshots on the way. One step a line; blank lines and lines starting with "#" are
// skipped; an argument with spaces is written in double quotes ("\"", "\\" and "\n" inside).
//
//   wait TEXT [SECONDS]       until a view shows TEXT (default 60 s)
//   gone TEXT [SECONDS]       until no view shows TEXT
//   tap TEXT [SECONDS]        taps the topmost view showing TEXT or labelled TEXT, once there
//   tap-at X Y                taps a point of the screen, in points
//   type TEXT                 types into the text field or view being edited, key by key
//   swipe up|down|left|right [TEXT]   drags 200 points from the middle of the screen (or TEXT)
//   back                      taps the navigation bar's back button
//   screenshot FILE           writes the screen as a PNG (relative to the output directory)
//   clock DATE [TIME]         sets the device's clock ("2026-05-01 18:00", device time zone)
//   answer MODULE/ACTION FILE [STATUS]   answers the next such request with FILE's content
//   message FROM TO FILE      the messaging service sends FILE's body (JSON) from FROM to TO;
//                             fails, saying why, when the relay refuses it or cannot store it
//   picture PATH [SECONDS]    until an image view shows the picture loaded from PATH on the
//                             server ("/web/poster/xihu.png"; or a whole URL), not a placeholder
//   onscreen TEXT             the view showing TEXT lies within the screen's width and its text
//                             fits it
//   cpu-start                 notes the main thread's CPU time
//   cpu-at-most SECONDS       the main thread spent at most SECONDS of CPU since cpu-start
//   relay off|on              the client's messaging relay unreachable (a refused connection)
//                             from the next call on, or reachable again
//   idle [SECONDS]            until no request is in flight (the held message poll aside), no
//                             picture loads and nothing animates (default 60 s)
//
// A step that fails stops the script with a message naming the step, its line and why.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace devserver {
class DevServer;
}

namespace client {

class Host;

struct ScriptStep {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  // The step as written, for messages.
  std::string source;
};

struct ScriptParse {
  std::vector<ScriptStep> steps;
  // Empty when the whole script is well formed.
  std::string error;
};

// Reads a script; an unknown step or a wrong number of arguments is an error naming its line.
ScriptParse parseScript(std::string_view text);

struct ScriptContext {
  Host& host;
  // The built-in devserver; null when the client talks to another server (answer steps fail).
  devserver::DevServer* server = nullptr;
  // Where relative screenshot paths go, and where relative answer files are read from.
  std::string outputDir = ".";
  std::string scriptDir = ".";
  // Prints each step as it starts.
  bool verbose = false;
};

struct ScriptResult {
  bool ok = true;
  // For a failure: "step N (line L: SOURCE): why".
  std::string message;
};

// Runs the steps in order against the launched application, stopping at the first failure.
ScriptResult runScript(const std::vector<ScriptStep>& steps, ScriptContext& context);
// Reads, parses and runs the script at `path`; relative answer files are read beside it.
ScriptResult runScriptFile(const std::string& path, ScriptContext& context);

}  // namespace client
