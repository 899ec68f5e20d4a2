#include "component/pages_bet/excerpts.h"

#include "platform/runtime/error.h"

namespace zq::wagerlink {

TextMatch locate(QStringView text, QStringView sought, qsizetype from)
{
    if (const auto match = findText(text, sought, from))
        return *match;
    throw Error(errors::InvalidCall);
}

QString between(QStringView text, TextMatch before, TextMatch after)
{
    if (after.position < before.end())
        throw Error(errors::InvalidCall);
    return text.sliced(before.end(), after.position - before.end()).toString();
}

QString quotedText(QStringView text, qsizetype from)
{
    const TextMatch open = locate(text, u"\"", from);
    return between(text, open, locate(text, u"\"", open.end()));
}

} // namespace zq::wagerlink
