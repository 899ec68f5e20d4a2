#pragma once

#include <QString>

#include <string_view>

// mAngou: the family's other programs keep passwords in the INI files in a scrambled form that begins with
// "#".
namespace zq {

// The code of the alphabet's n-th character is the n-th first digit followed by the n-th second digit.
struct ScrambleKey {
    std::u16string_view firstDigits;
    std::u16string_view secondDigits;
    std::u16string_view alphabet;
    int rotation;
};

// The one that the ZQ_SCRAMBLE_… build settings give.
const ScrambleKey& scrambleKey();

// The password. A value too short to rotate fails with error 5, whose text tells nothing of the value.
QString Fukugou(const QString& stored, const ScrambleKey& key = scrambleKey());

QString SwapPairs(QString text);
// A pair that is no code adds nothing.
QString FukugouMoji(QStringView codes, const ScrambleKey& key = scrambleKey());

} // namespace zq
