#include "platform/database/engine/like_pattern.h"

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

#include <QList>

#include <algorithm>

namespace zq::db {
namespace {

// Where the pattern names a kana with its sound mark, the two are the one character that they fold to.
QList<uint> patternCharacters(QStringView text)
{
    return foldText(text).toUcs4();
}

} // namespace

LikePattern::LikePattern(QStringView pattern)
{
    qsizetype literalStart = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar sign = pattern[i];
        if (!QStringView(u"*?#[").contains(sign))
            continue;
        addLiteral(pattern.mid(literalStart, i - literalStart));
        if (sign == u'*') {
            m_steps.push_back({.anyRun = true});
        } else if (sign == u'?') {
            m_steps.push_back({.negated = true});
        } else if (sign == u'#') {
            m_steps.push_back({.ranges = {{U'0', U'9'}}});
        } else {
            const qsizetype end = pattern.indexOf(u']', i);
            if (end < 0)
                throw Error(errors::InvalidPattern);
            addList(pattern.mid(i + 1, end - i - 1));
            i = end;
        }
        literalStart = i + 1;
    }
    addLiteral(pattern.mid(literalStart));
}

void LikePattern::addLiteral(QStringView text)
{
    for (const char32_t character : patternCharacters(text))
        m_steps.push_back({.ranges = {{character, character}}});
}

void LikePattern::addList(QStringView list)
{
    if (list.isEmpty())
        return;
    Step step{.negated = list.size() > 1 && list.front() == u'!'};
    const QList<uint> members = patternCharacters(list.mid(step.negated ? 1 : 0));
    for (qsizetype i = 0; i < members.size(); ++i) {
        const char32_t first = members[i];
        if (i + 2 < members.size() && members[i + 1] == U'-')
            i += 2;
        if (members[i] < first)
            throw Error(errors::InvalidPattern);
        step.ranges.emplace_back(first, members[i]);
    }
    m_steps.push_back(std::move(step));
}

bool LikePattern::Step::takes(char32_t character) const
{
    return negated != std::ranges::any_of(ranges, [&](const auto& range) {
               return character >= range.first && character <= range.second;
           });
}

// Each step is tried once at each place in the text, so no pattern takes more than the product of the two.
// "?", "#" and "[!…]" take one character as Len counts them; a character that the pattern names also matches
// a half-width kana with its sound mark.
bool LikePattern::matches(QStringView text) const
{
    const std::vector<FoldedCharacter> characters = foldedCharacters(text);
    const std::size_t length = characters.size();
    std::vector<char> reached(length + 1);
    std::vector<char> next(length + 1);
    reached[0] = 1;
    for (const Step& step : m_steps) {
        std::ranges::fill(next, 0);
        bool anyBefore = false;
        for (std::size_t i = 0; i <= length; ++i) {
            if (step.anyRun) {
                anyBefore = anyBefore || reached[i] != 0;
                next[i] = anyBefore ? 1 : 0;
            } else if (reached[i] != 0 && i < length) {
                const FoldedCharacter& character = characters[i];
                if (step.takes(character.alone))
                    next[i + 1] = 1;
                if (character.joined != 0 && !step.negated && step.takes(character.joined))
                    next[i + 2] = 1;
            }
        }
        std::swap(reached, next);
        if (std::ranges::find(reached, 1) == reached.end())
            return false;
    }
    return reached[length] != 0;
}

} // namespace zq::db
