/*
 * Outside text is made into a piece of a statement by doubling its quotes, bracketing its
 * wildcards, or refusing it when the enclosing marks could not hold it.
 */
#include "platform/database/sql.h"

#include "platform/database/dialect/tokens.h"
#include "platform/database/errors.h"

namespace zq::db {

QString quotedText(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', "''") + u'\'';
}

QString withoutWildcards(const QString& text)
{
    QString piece;
    for (const QChar c : text)
        piece += QStringView(u"*?#[").contains(c) ? u'[' + QString(c) + u']' : QString(c);
    return piece;
}

QString quotedName(const QString& name)
{
    if (name.isEmpty() || name.contains(u']'))
        throw Error(errors::SqlSyntax, "「" + name + "」は名前に使えません。");
    return u'[' + name + u']';
}

QString enclosedCondition(const QString& condition)
{
    TokenReader tokens(condition);
    if (tokens.atEnd())
        throw Error(errors::SqlSyntax, "条件が空です。");
    int depth = 0;
    for (; !tokens.atEnd(); tokens.take()) {
        // Judged token by token and not by the final count, so that "a) Or (b" is refused at its
        // ")", where the depth falls to -1.
        depth += tokens.at("(") - tokens.at(")");
        if (depth < 0 || tokens.at(";") || tokens.peek().kind == Token::Kind::Parameter)
            tokens.refuse();
    }
    if (depth > 0)
        tokens.refuse();
    return u'(' + condition + u')';
}

} // namespace zq::db
