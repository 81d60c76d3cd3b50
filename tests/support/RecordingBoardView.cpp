/*
 * Writes each call down as text that Count compares whole, so "Lock(true)" and "Lock(false)" are
 * counted apart and a plain "Lock" matches neither.
 */
#include "tests/support/RecordingBoardView.h"

#include <algorithm>

namespace nt::test {

void RecordingBoardView::Lock(bool animate) {
    calls.emplace_back(animate ? "Lock(true)" : "Lock(false)");
}

void RecordingBoardView::Unlock() {
    calls.emplace_back("Unlock");
}

void RecordingBoardView::ShowHint(const TileGrid& hint) {
    calls.emplace_back("ShowHint");
    lastHint = hint;
}

std::size_t RecordingBoardView::Count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace nt::test
