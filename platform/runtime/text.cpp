#include "platform/runtime/text.h"

#include <algorithm>
#include <vector>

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

// Calls take(character in its usual width, position in the text) for each character; a half-width kana
// and its sound mark are one.
template <typename Take>
void walkInUsualWidth(QStringView text, Take take)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size() && isHalfWidthSoundMark(text[i + 1])) {
            const QString joined = text.mid(i, 2).toString().normalized(QString::NormalizationForm_KC);
            if (joined.size() == 1) {
                take(joined.front(), i++);
                continue;
            }
        }
        take(usualWidth(text[i]), i);
    }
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
    walkInUsualWidth(text, [&](QChar c, qsizetype) { folded += c; });
    return folded;
}

QString foldText(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    walkInUsualWidth(text, [&](QChar c, qsizetype) { folded += c.toCaseFolded(); });
    return folded;
}

std::optional<TextMatch> findText(QStringView text, QStringView sought, qsizetype from)
{
    if (from < 0 || from > text.size())
        return std::nullopt;

    QString folded;
    std::vector<qsizetype> origins;
    walkInUsualWidth(text.mid(from), [&](QChar c, qsizetype position) {
        folded += c.toCaseFolded();
        origins.push_back(from + position);
    });
    origins.push_back(text.size());

    const QString foldedSought = foldText(sought);
    const qsizetype found = foldedSought.isEmpty() ? 0 : folded.indexOf(foldedSought);
    if (found < 0)
        return std::nullopt;
    return TextMatch{origins[found], origins[found + foldedSought.size()] - origins[found]};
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
