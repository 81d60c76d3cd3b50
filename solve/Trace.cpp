/*
 * Turns the path search's packed result into per-cell side masks and a set of animals. Each From
 * animal costs one search, whose single result answers for every To animal; a whole rule's picture
 * is the union of those searches.
 */
#include "solve/Trace.h"

#include "solve/PathSearch.h"

namespace nt {

TrackTrace& TrackTrace::operator|=(const TrackTrace& other) {
    for (std::size_t cell = 0; cell < sides.size(); ++cell)
        sides[cell] = static_cast<std::uint8_t>(sides[cell] | other.sides[cell]);
    animals = static_cast<std::uint16_t>(animals | other.animals);
    return *this;
}

TrackTrace TraceFrom(const TileGrid& tiles, Animal from) {
    static const ConnectionList noTrack{};
    const paths::Reach reach = paths::ReachableAnimals(paths::ViewOf(tiles, noTrack), from);
    TrackTrace trace;
    trace.animals = reach.animals;
    // The search packs four side bits per cell, lowest cell first: cell 5 (row 1, column 2) sits
    // in bits 20 to 23.
    for (std::size_t cell = 0; cell < trace.sides.size(); ++cell)
        trace.sides[cell] = static_cast<std::uint8_t>(reach.sides >> (cell * 4u) & 0x0Fu);
    return trace;
}

std::vector<RulePair> PairsOf(const TileGrid& tiles, const Constraint& rule) {
    std::vector<RulePair> pairs;
    pairs.reserve(rule.From.size() * rule.To.size());
    for (Animal from : rule.From) {
        const TrackTrace trace = TraceFrom(tiles, from);
        for (Animal to : rule.To)
            pairs.push_back({from, to, trace.Reaches(to)});
    }
    return pairs;
}

TrackTrace TraceRule(const TileGrid& tiles, const Constraint& rule) {
    TrackTrace all;
    for (Animal from : rule.From)
        all |= TraceFrom(tiles, from);
    return all;
}

}  // namespace nt
