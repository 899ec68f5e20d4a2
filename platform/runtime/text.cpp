#include "platform/runtime/text.h"

#include <algorithm>

namespace zq {
namespace {

bool isHalfWidthSoundMark(QChar c)
{
    return c == u'ﾞ' || c == u'ﾟ';
}

// Only the width forms are normalised: ① must not come to equal 1.
QChar usualWidth(QChar c)
{
    constexpr char16_t fullWidthOffset = u'Ａ' - u'A';
    if (c >= u'！' && c <= u'～')
        return QChar(c.unicode() - fullWidthOffset);
    if (c == u'　')
        return u' ';
    if (isHalfWidthSoundMark(c))
        return c == u'ﾞ' ? u'゛' : u'゜';
    if (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEE && c.decompositionTag() != QChar::NoDecomposition)
        return c.decomposition().front();
    return c;
}

// The character at the position in its usual width, and moves past it; a half-width kana and its sound mark
// are one.
QChar takeCharacter(QStringView text, qsizetype& position)
{
    if (position + 1 < text.size() && isHalfWidthSoundMark(text[position + 1])) {
        const QString joined = text.mid(position, 2).toString().normalized(QString::NormalizationForm_KC);
        if (joined.size() == 1) {
            position += 2;
            return joined.front();
        }
    }
    return usualWidth(text[position++]);
}

} // namespace

QString trim(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.mid(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text.toString();
}

QString foldWidth(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype position = 0; position < text.size();)
        folded += takeCharacter(text, position);
    return folded;
}

QString foldText(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype position = 0; position < text.size();)
        folded += takeCharacter(text, position).toCaseFolded();
    return folded;
}

std::vector<FoldedCharacter> foldedCharacters(QStringView text)
{
    std::vector<FoldedCharacter> characters;
    characters.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            characters.push_back({QChar::toCaseFolded(QChar::surrogateToUcs4(text[i], text[i + 1]))});
            ++i;
            continue;
        }
        FoldedCharacter character{usualWidth(text[i]).toCaseFolded().unicode()};
        if (qsizetype next = i; i + 1 < text.size() && isHalfWidthSoundMark(text[i + 1])) {
            const QChar joined = takeCharacter(text, next);
            if (next == i + 2)
                character.joined = joined.toCaseFolded().unicode();
        }
        characters.push_back(character);
    }
    return characters;
}

std::optional<TextMatch> findText(QStringView text, QStringView sought, qsizetype from)
{
    if (from < 0 || from > text.size())
        return std::nullopt;

    // Folds no further than the match: a long script is searched once for each of its entries.
    const QString wanted = foldText(sought);
    for (qsizetype start = from;; takeCharacter(text, start)) {
        qsizetype end = start;
        const auto comesNext = [&](QChar c) {
            return end < text.size() && takeCharacter(text, end).toCaseFolded() == c;
        };
        if (std::ranges::all_of(wanted, comesNext))
            return TextMatch{start, end - start};
        if (start == text.size())
            return std::nullopt;
    }
}

bool containsText(QStringView text, QStringView sought)
{
    return findText(text, sought).has_value();
}

bool equalsText(QStringView left, QStringView right)
{
    return left == right || foldText(left) == foldText(right);
}

} // namespace zq
