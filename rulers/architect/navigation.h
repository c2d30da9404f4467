#pragma once
// The rules of the eight marker buttons of an architect's scale window: from
// the stored index to the new one, and what the window does after. The foot
// and the inch side share them; they differ only in their data (step, group,
// number of lines) and in what a step back from Zero does.
namespace architect {

enum class After {
  Nothing,      // the press does nothing at all
  ShowReading,  // only the reading is shown again; marker, colours and labels stay
  Place         // the marker is placed on the (new) index
};

struct Move {
  int index;
  After after;
  bool operator==(const Move&) const = default;
};

// One step on: index + step when that line exists, else the index stays and
// only the reading is shown again.
constexpr Move StepOn(int index, int step, int lines) {
  if (index + step <= lines) return {index + step, After::Place};
  return {index, After::ShowReading};
}

// Jump on: the next multiple of the group above the index when that line
// exists, else the index stays; the marker is placed in both cases.
constexpr Move JumpOn(int index, int group, int lines) {
  const int mark = (index / group + 1) * group;
  return {mark <= lines ? mark : index, After::Place};
}

// One step back, no further than Zero. From Zero the foot marker is placed on
// Zero again (placeAtZero), the inch marker only shows the reading again.
constexpr Move StepBack(int index, int step, bool placeAtZero) {
  if (index == 0 && !placeAtZero) return {0, After::ShowReading};
  const int to = index - step;
  return {to < 1 ? 0 : to, After::Place};
}

// Jump back: the previous multiple of the group below the index, Zero at the
// least. From Zero the foot side does nothing at all (placeAtZero false), the
// inch side places its marker on Zero again.
constexpr Move JumpBack(int index, int group, bool placeAtZero) {
  if (index == 0) return {0, placeAtZero ? After::Place : After::Nothing};
  return {(index - 1) / group * group, After::Place};
}

}  // namespace architect
