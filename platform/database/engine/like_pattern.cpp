#include "platform/database/engine/like_pattern.h"

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

#include <QList>

#include <algorithm>

namespace zq::db {
namespace {

QList<uint> foldedCharacters(QStringView text)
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
    for (const char32_t character : foldedCharacters(text))
        m_steps.push_back({.ranges = {{character, character}}});
}

void LikePattern::addList(QStringView list)
{
    if (list.isEmpty())
        return;
    Step step{.negated = list.size() > 1 && list.front() == u'!'};
    const QList<uint> members = foldedCharacters(list.mid(step.negated ? 1 : 0));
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

// Only the latest "*" is ever given more characters, so no pattern takes exponential time.
bool LikePattern::matches(QStringView text) const
{
    const QList<uint> characters = foldedCharacters(text);
    auto step = m_steps.begin();
    auto afterRun = m_steps.begin();
    qsizetype runEnd = -1;
    for (qsizetype i = 0; i < characters.size();) {
        if (step != m_steps.end() && step->anyRun) {
            afterRun = ++step;
            runEnd = i;
        } else if (step != m_steps.end() && step->takes(characters[i])) {
            ++step;
            ++i;
        } else if (runEnd >= 0) {
            step = afterRun;
            i = ++runEnd;
        } else {
            return false;
        }
    }
    return std::all_of(step, m_steps.end(), [](const Step& rest) { return rest.anyRun; });
}

} // namespace zq::db
