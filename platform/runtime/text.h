#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace zq {

using namespace Qt::StringLiterals;

// Takes off U+0020 only: the ideographic space is content, it stands for "no mark".
QString trim(QStringView text);

// Full-width letters, digits and signs become half-width, and half-width kana full-width.
QString foldWidth(QStringView text);

// The form in which two texts are equal when case and character width do not count.
QString foldText(QStringView text);

// One character of a text as Len counts them, folded as foldText folds it. A half-width kana followed by its
// sound mark also has the one character that foldText makes of the two.
struct FoldedCharacter {
    char32_t alone;
    char32_t joined = 0; // with the next character, which is the sound mark
};
std::vector<FoldedCharacter> foldedCharacters(QStringView text);

// Position (from 0) and length in the text as given; ｶﾞ is two characters where ガ is one.
struct TextMatch {
    qsizetype position;
    qsizetype length;

    qsizetype end() const { return position + length; }
    bool operator==(const TextMatch&) const = default;
};

// These three ignore case and character width.
std::optional<TextMatch> findText(QStringView text, QStringView sought, qsizetype from = 0);
bool containsText(QStringView text, QStringView sought);
bool equalsText(QStringView left, QStringView right);

} // namespace zq
