#pragma once

#include "betdesk/rules/bet_types.h"

namespace zq::betdesk {

// Why a click on a cell is refused; empty when it may go ahead. The count is that before the click.
QString CheckClickNumberPad(int pad, BetType type, BetMethod method, int count, bool cellIsSelected);

// The method that the window changes to by itself once the clicked pad holds so many numbers.
BetMethod methodAfterClick(int pad, BetType type, BetMethod method, int count);

// The cells that show a listed combination such as "05-01-12" or "3-3". What is no number is left out.
std::array<Numbers, padCount> cellsShowing(BetType type, const QString& combination);

} // namespace zq::betdesk
