// What the table and collection views share about the views they show: the reuse pools, the
// row counts read from a data source, the cells on screen by place, the selected places and
// the pressed cell. Internal to platform/ui. Main thread only.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui/gestures/touch.h"
#include "platform/ui/lists/index_path.h"
#include "platform/ui/views/view.h"

namespace ui::detail {

template <class Cell>
using CellMap = std::map<IndexPath, std::shared_ptr<Cell>>;

// --- Reuse pools: views waiting for reuse, by key (an identifier, or a kind and identifier).

// A waiting view for `key` after its prepareForReuse, or null.
template <class Pool>
typename Pool::mapped_type::value_type takeReusable(Pool& pool,
                                                    const typename Pool::key_type& key) {
  auto it = pool.find(key);
  if (it == pool.end() || it->second.empty()) return nullptr;
  typename Pool::mapped_type::value_type view = std::move(it->second.back());
  it->second.pop_back();
  view->prepareForReuse();
  return view;
}

// A data source may hand back a view it kept rather than a dequeued one: takes it out of the
// pool for its identifier.
template <class Pool, class V>
void forgetPooled(Pool& pool, const V& view) {
  auto it = pool.find(view.reuseIdentifier());
  if (it == pool.end()) return;
  auto& views = it->second;
  views.erase(std::remove_if(views.begin(), views.end(),
                             [&](const auto& waiting) { return waiting.get() == &view; }),
              views.end());
}

// The row counts of a list of `sections` sections (one when the data source does not say),
// each from `rowsIn(section)`; negative answers count as none.
template <class RowsIn>
std::vector<long> readCounts(std::optional<long> sections, RowsIn rowsIn) {
  long count = std::max(0L, sections.value_or(1));
  std::vector<long> counts;
  counts.reserve(static_cast<size_t>(count));
  for (long s = 0; s < count; ++s) counts.push_back(std::max(0L, rowsIn(s)));
  return counts;
}

// --- Views on screen, in maps by place.

// Hands every entry of `shown` to `drop(key, view)`, after emptying `shown`.
template <class Map, class Drop>
void dropAll(Map& shown, Drop drop) {
  Map views = std::move(shown);
  shown.clear();
  for (auto& [key, view] : views) drop(key, view);
}

// Hands each entry of `shown` whose key is not in `wanted` to `drop(key, view)`, after taking
// it out of `shown`.
template <class Map, class Drop>
void dropUnwanted(Map& shown, const std::set<typename Map::key_type>& wanted, Drop drop) {
  for (auto it = shown.begin(); it != shown.end();) {
    if (wanted.count(it->first)) {
      ++it;
      continue;
    }
    typename Map::key_type key = it->first;
    typename Map::mapped_type view = std::move(it->second);
    it = shown.erase(it);
    drop(key, view);
  }
}

// The cells at the places `to(place)` gives them (an optional IndexPath). `cells` is emptied
// first; the cells without a place go to `drop(place, cell)`.
template <class Cell, class To, class Drop>
CellMap<Cell> remapCells(CellMap<Cell>& cells, To to, Drop drop) {
  CellMap<Cell> moved;
  CellMap<Cell> old = std::move(cells);
  cells.clear();
  for (auto& [ip, cell] : old) {
    if (std::optional<IndexPath> place = to(ip)) {
      moved[*place] = cell;
    } else {
      drop(ip, cell);
    }
  }
  return moved;
}

// The places of `selected` that `to(place)` keeps.
template <class To>
std::set<IndexPath> remapSelection(const std::set<IndexPath>& selected, To to) {
  std::set<IndexPath> kept;
  for (const IndexPath& ip : selected) {
    if (std::optional<IndexPath> place = to(ip)) kept.insert(*place);
  }
  return kept;
}

template <class Map>
std::vector<typename Map::mapped_type> valuesOf(const Map& shown) {
  std::vector<typename Map::mapped_type> out;
  out.reserve(shown.size());
  for (const auto& [key, view] : shown) out.push_back(view);
  return out;
}

template <class Map>
std::vector<typename Map::key_type> keysOf(const Map& shown) {
  std::vector<typename Map::key_type> out;
  out.reserve(shown.size());
  for (const auto& [key, view] : shown) out.push_back(key);
  return out;
}

template <class Cell>
std::shared_ptr<Cell> cellAt(const CellMap<Cell>& cells, const IndexPath& ip) {
  auto it = cells.find(ip);
  return it == cells.end() ? nullptr : it->second;
}

template <class Cell>
std::optional<IndexPath> placeOfCell(const CellMap<Cell>& cells,
                                     const std::shared_ptr<Cell>& cell) {
  for (const auto& [ip, shown] : cells) {
    if (shown == cell) return ip;
  }
  return std::nullopt;
}

// The place of the cell of `list` that `touch` is in (the cell or a view inside it).
template <class Cell>
std::optional<IndexPath> placeOfTouch(const CellMap<Cell>& cells, const View* list,
                                      const Touch& touch) {
  std::shared_ptr<View> view = touch.view();
  while (view && view->superview().get() != list) view = view->superview();
  if (!view) return std::nullopt;
  for (const auto& [ip, cell] : cells) {
    if (cell == view) return ip;
  }
  return std::nullopt;
}

// --- Selection and the pressed cell.

// Marks `ip` selected or not, and its cell when it is on screen.
template <class Cell>
void setSelected(const CellMap<Cell>& cells, std::set<IndexPath>& selected, const IndexPath& ip,
                 bool on) {
  if (on) {
    selected.insert(ip);
  } else {
    selected.erase(ip);
  }
  auto it = cells.find(ip);
  if (it != cells.end()) it->second->setSelected(on);
}

// Deselects every selected place but `keep`, calling `deselected(place)` after each.
template <class Cell, class Deselected>
void deselectAllBut(const CellMap<Cell>& cells, std::set<IndexPath>& selected,
                    const std::optional<IndexPath>& keep, Deselected deselected) {
  std::set<IndexPath> previous = selected;
  for (const IndexPath& ip : previous) {
    if (ip == keep) continue;
    setSelected(cells, selected, ip, false);
    deselected(ip);
  }
}

// Unhighlights the cell at `ip` when it is on screen.
template <class Cell>
void unhighlight(const CellMap<Cell>& cells, const IndexPath& ip) {
  auto it = cells.find(ip);
  if (it != cells.end()) it->second->setHighlighted(false);
}

// --- The press and selection road shared by the table and collection views.

// A finger went down on `list`: the cell under it is pressed and highlighted, unless selection
// is off (pressed, not highlighted) or `mayHighlight(place)` says no (nothing pressed).
template <class Cell, class MayHighlight>
void beginPress(const CellMap<Cell>& cells, const View* list, const Touch& touch,
                bool allowsSelection, std::optional<IndexPath>& pressed,
                MayHighlight mayHighlight) {
  pressed = placeOfTouch(cells, list, touch);
  if (!pressed || !allowsSelection) return;
  if (!mayHighlight(*pressed)) {
    pressed.reset();
    return;
  }
  cells.at(*pressed)->setHighlighted(true);
}

// The finger lifted: the pressed cell is unhighlighted and its place handed to `select`.
template <class Cell, class Select>
void endPress(const CellMap<Cell>& cells, std::optional<IndexPath>& pressed, Select select) {
  if (!pressed) return;
  IndexPath ip = *pressed;
  pressed.reset();
  unhighlight(cells, ip);
  select(ip);
}

template <class Cell>
void cancelPress(const CellMap<Cell>& cells, std::optional<IndexPath>& pressed) {
  if (pressed) unhighlight(cells, *pressed);
  pressed.reset();
}

// A tap's selection of `ip`: with multiple selection a selected place is deselected; otherwise,
// when `maySelect(ip)`, the other places are deselected (single selection) and `ip` selected.
// `didSelect(place)` / `didDeselect(place)` follow each change.
template <class Cell, class MaySelect, class DidSelect, class DidDeselect>
void selectByTouch(const CellMap<Cell>& cells, std::set<IndexPath>& selected, const IndexPath& ip,
                   bool multiple, MaySelect maySelect, DidSelect didSelect,
                   DidDeselect didDeselect) {
  if (multiple && selected.count(ip)) {
    setSelected(cells, selected, ip, false);
    didDeselect(ip);
    return;
  }
  if (!maySelect(ip)) return;
  if (!multiple) deselectAllBut(cells, selected, ip, didDeselect);
  setSelected(cells, selected, ip, true);
  didSelect(ip);
}

// A selection made in code: without multiple selection, or with no place, the other places are
// deselected (no delegate is told); a place for which `exists(place)` is false goes to
// `inconsistent(place)` and is left; else the place is selected and `show(place)` scrolls to it.
template <class Cell, class Exists, class Inconsistent, class Show>
void selectInCode(const CellMap<Cell>& cells, std::set<IndexPath>& selected,
                  const std::optional<IndexPath>& ip, bool multiple, Exists exists,
                  Inconsistent inconsistent, Show show) {
  if (!multiple || !ip) deselectAllBut(cells, selected, ip, [](const IndexPath&) {});
  if (!ip) return;
  if (!exists(*ip)) {
    inconsistent(*ip);
    return;
  }
  setSelected(cells, selected, *ip, true);
  show(*ip);
}

// For a moving finger: when it left the pressed cell, the cell is unhighlighted and the press
// forgotten.
template <class Cell>
void followPress(const CellMap<Cell>& cells, std::optional<IndexPath>& pressed,
                 const Touch& touch) {
  if (!pressed) return;
  auto it = cells.find(*pressed);
  if (it == cells.end()) return;
  if (!it->second->bounds().contains(touch.locationInView(it->second.get()))) {
    it->second->setHighlighted(false);
    pressed.reset();
  }
}

}  // namespace ui::detail
