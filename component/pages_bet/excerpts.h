#pragma once

#include "platform/runtime/text.h"

// Cutting values out of page texts and scripts. Searches ignore case and character width, and each of
// these fails with error 5 when what it cuts at is not there.
namespace zq::wagerlink {

TextMatch locate(QStringView text, QStringView sought, qsizetype from = 0);

// What stands after the one match and before the other.
QString between(QStringView text, TextMatch before, TextMatch after);

// The content of the next pair of double quotes.
QString quotedText(QStringView text, qsizetype from);

} // namespace zq::wagerlink
