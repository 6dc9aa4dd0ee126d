/*
 * Gives each pictogram a scoped name, so drawing code picks a picture by value and holds no shape
 * data itself.
 */
#pragma once

namespace tessilon::tools::assetgen {

/// The pictograms the icons are made of.
enum class Glyph {
  // Names tell the picture, not its use.
  Plus, Minus, Cross, Check, Times, Divide, ArrowLeft, ArrowRight, ArrowDown, ArrowUp, Skip, Flag, Bulb, Swap,
  Undo, Refresh, Star, Info, Question, Exclamation, Chat, Person, PersonPlus, PersonMinus, Persons, Trophy,
  Medal, Podium, Bars, Gift, Bolt, Dice, Globe, Search, Plane, Envelope, Hexes, Play, Pause, Clock, Trash,
  Crown, Robot, Swords, Devices, Network, Gamepad, List, Download, Clover, Coin, Home, Menu, FastForward,
  Hourglass, Target, Heart, Pencil,
};

}  // namespace tessilon::tools::assetgen
