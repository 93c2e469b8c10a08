#include "store/registers.h"

#include <cmath>
#include <cstddef>

#include "store/shown_cells.h"
#include "store/state.h"
#include "store/text_value.h"

namespace radid {

namespace {

bool InRegister(int reg, int k) { return reg >= 1 && reg <= 3 && k >= 0 && k < Capacity(reg); }

bool* OpenedFlag(int reg, int k) {
  if (!InRegister(reg, k)) return nullptr;
  const auto i = static_cast<std::size_t>(k);
  if (reg == 1) return &state.CheckOpened[i];
  if (reg == 2) return &state.AtmOpened[i];
  return &state.DepositOpened[i];
}

AmountEntry* AmountEntryAt(int reg, int k) {
  if (!InRegister(reg, k) || reg == 1) return nullptr;
  const auto i = static_cast<std::size_t>(k);
  return reg == 2 ? &state.AtmRegister[i] : &state.DepositRegister[i];
}

}  // namespace

int OpenedCount(int reg) {
  int n = 0;
  for (int k = 0; k < Capacity(reg); ++k) n += IsOpened(reg, k) ? 1 : 0;
  return n;
}

int RegisterEnd(int reg) {
  if (reg < 1 || reg > 3) return 0;
  const int end = state.Count[static_cast<std::size_t>(reg)] + OpenedCount(reg);
  return end < Capacity(reg) ? end : Capacity(reg);
}

bool IsOpened(int reg, int k) {
  const bool* f = OpenedFlag(reg, k);
  return f != nullptr && *f;
}

void SetOpened(int reg, int k, bool opened) {
  if (bool* f = OpenedFlag(reg, k)) *f = opened;
}

bool IsRemovable(int reg, int k) {
  if (!InRegister(reg, k)) return false;
  return k < state.Count[static_cast<std::size_t>(reg)] || IsOpened(reg, k);
}

void CopyEntry(int reg, int to, int from) {
  if (!InRegister(reg, to) || !InRegister(reg, from)) return;
  KeepShownEntry(reg, to);
  if (reg == 1) {
    state.CheckRegister[static_cast<std::size_t>(to)] =
        state.CheckRegister[static_cast<std::size_t>(from)];
  } else {
    *AmountEntryAt(reg, to) = *AmountEntryAt(reg, from);
  }
  SetOpened(reg, to, IsOpened(reg, from));
}

int TickedEntries(int reg) {
  int n = 0;
  const int end = RegisterEnd(reg);
  for (int k = 0; k < end; ++k) {
    n += MarkOf(reg, k)[0] == kClearingMark ? 1 : 0;
  }
  return n;
}

void RecountTicked(int reg) {
  if (reg < 1 || reg > 3) return;
  state.Count[static_cast<std::size_t>(reg + 3)] = TickedEntries(reg);
}

void BlankEntry(int reg, int k) {
  if (!InRegister(reg, k)) return;
  KeepShownEntry(reg, k);
  if (reg == 1) {
    CheckEntry& e = state.CheckRegister[static_cast<std::size_t>(k)];
    e.mark = " ";
    e.number = "    ";
    e.amount = "         ";
  } else {
    AmountEntry& e = *AmountEntryAt(reg, k);
    e.mark = " ";
    e.amount = "         ";
  }
  SetOpened(reg, k, false);
}

std::string NumberText(double value) {
  const double n = std::floor(value);
  if (!(n >= 1 && n <= 9999)) return "    ";
  const std::string t = std::to_string(static_cast<int>(n));
  return std::string(4 - t.size(), ' ') + t;
}

std::string NumberAfter(int k) {
  if (k < 0 || k >= kCheckCapacity) return "    ";
  return NumberText(TextValue(state.CheckRegister[static_cast<std::size_t>(k)].number.Text()) + 1);
}

}  // namespace radid
