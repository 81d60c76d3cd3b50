#pragma once
// The game in words, for a screen reader: the level and its rules, a tile and what it joins,
// whether the rules hold, the win. Plain text built from the model alone.

#include <string>
#include <string_view>
#include <vector>

#include "game/GeneratedModes.h"
#include "levels/Level.h"
#include "model/Board.h"

namespace nt {

// "cat", "penguin": the animal as the rules name it, without an article.
std::string_view AnimalWord(Animal animal);
// "top", "right", "bottom", "left": a side of a cell as the player sees the board.
std::string_view SideWord(Direction side);

// A rule in words: "the cat must be joined to the penguin", "the dog and the frog must each be
// joined to the mouse and the bird", "the pig must be kept apart from the fish". A path rule
// asks every animal of one side to reach every one of the other; a keep-apart rule forbids
// every such pair, whatever the animals of one side do among themselves.
std::string RuleWords(const Constraint& rule);

// What a tile joins, by side, sides named counter-clockwise from the top: "a fork, joining top,
// left and bottom", "a pass, joining top with left, and bottom with right", "a crossing,
// joining all four sides". With `changed`, the joins are said as new: "now joining".
std::string TileWords(const Tile& tile, bool changed);

// A cell as the player counts it: rows from the top, columns from the left, both from 1
// ("row 1, column 3" is the top right cell; the board's own row 0 is its bottom row).
std::string CellWords(int row, int column);

// What a move did to a cell: nothing (the cursor only came by), turned its tile, or brought
// another tile into it.
enum class CellChange { None, Turned, Arrived };

// The tile in a cell of the board with its cell and how it fits its in-grid neighbours:
// "row 2, column 1: a fork, joining top, left and bottom; fits on every side", after a turn
// "…: a fork, now joining …", after a swap "…: now a turn, joining …", and where a track ends
// at a blank side "…; does not fit on the top and left sides".
std::string CellReport(const Board& board, int row, int column, CellChange change);

// A turn asked of a tile that takes none: "row 2, column 3: a bridge does not turn", or, on
// a solved board, "row 2, column 3: the level is solved, so its tiles stay as they are".
std::string NoTurnWords(const Board& board, int row, int column, bool solved);

// Carrying a tile with the keys: "row 2, column 2: picked up a fork", then at each cell it is
// carried over "row 1, column 3: carrying a fork over a turn, joining top and right" (over its
// own cell: "…: carrying a fork over its own cell").
std::string PickUpWords(const Board& board, int row, int column);
std::string CarryWords(const Tile& carried, const Board& board, int row, int column);

// Whether each rule holds, by its number among the level's rules: "all 2 rules hold", "rule 1
// holds; rule 2 does not", "the rule does not hold". `tracksMeet` tells, when every rule
// holds, whether the level is solved or some track still ends at a neighbour's blank side.
std::string RulesHoldWords(const std::vector<bool>& holds, bool tracksMeet);

// Whether each rule of `rules` holds on `board`, in the rules' order.
std::vector<bool> RulesHolding(const Board& board, const ConstraintList& rules);

// The level as it starts: its title, its rules and how they stand. "Level 3. 2 rules: the cat
// must be joined to the penguin; the dog must be kept apart from the frog. No rule holds."
// A board that already solves the level says so instead of how the rules stand.
std::string LevelWords(std::string_view title, const ConstraintList& rules, const Board& board);

// How the level on the board is named: "Level 3" (`level` is the ring's index), "Today's puzzle,
// Dec 24", "Endless 7", "The shared level"; `label` is the level number's text for a
// generated level.
std::string LevelTitle(PlayMode mode, int level, std::string_view label);

// Words as a sentence: the first letter a capital, a full stop at the end.
std::string Sentence(std::string words);

// The win: "Level 3 is solved: every track meets and every rule holds."
std::string WinWords(std::string_view title);
// The rules of one page where a small window shows them a page at a time, numbered as in the
// level: "Rules 2 of 3: rule 3, the cat must be joined to the penguin.". `pageOfRule` holds
// each rule's page, from 0.
std::string RulePageWords(int page, int pages, const ConstraintList& rules,
                          const std::vector<int>& pageOfRule);
// A card that came up, by its title: "Settings card.".
std::string CardOpenWords(std::string_view card);
// A card that closed, and what is in front again (another card's words or the level's title):
// "Settings card closed; back to Level 3.".
std::string CardClosedWords(std::string_view card, std::string_view front);

}  // namespace nt
