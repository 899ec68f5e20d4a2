/*
 * Cuts a whole statement into tokens when the TokenReader is built, then lets the parser move a
 * position over them. The scanner looks at the token before, because a "." or a word means
 * something else straight after a name. The grammar compares keys, not texts, so quoted texts,
 * bracketed names and words with other than Latin letters can never be mistaken for a keyword. The
 * list ends with an End token, on which every look ahead beyond the text lands.
 */
#include "platform/database/dialect/tokens.h"

#include "platform/database/errors.h"
#include "platform/runtime/text.h"

#include <algorithm>

namespace zq::db {
namespace {

// With those that the dialect leaves out, so that none of them is ever taken for an alias.
constexpr std::string_view reservedWords[] = {
    "all",      "and",         "any",   "as",     "asc",   "between", "by",     "cross", "desc",
    "distinct", "distinctrow", "eqv",   "exists", "false", "from",    "full",   "group", "having",
    "imp",      "in",          "inner", "into",   "is",    "join",    "left",   "like",  "limit",
    "mod",      "natural",     "not",   "null",   "on",    "or",      "order",  "outer", "right",
    "select",   "set",         "some",  "top",    "true",  "union",   "values", "where", "xor"};

[[noreturn]] void refuseText(const QString& text)
{
    throw Error(errors::SqlSyntax, "SQL の「" + text + "」は、ここでは使えません。");
}

// QChar::isDigit would also accept full-width digits, which belong to names here.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Japanese names hold full-width digits and signs, so all that is not ASCII belongs to a word.
bool isWordCharacter(QChar c)
{
    // The full-width space counts as a space, so it separates words like the ASCII one.
    return c.unicode() < 0x80 ? c.isLetterOrNumber() || c == u'_' : !c.isSpace();
}

std::string keyOf(QStringView word)
{
    const auto isLatinLetter = [](QChar c) {
        // isLetter also keeps out the signs that lie between the capital and small full-width
        // letters.
        return c.isLetter() && (c.unicode() < 0x80 || (c >= u'Ａ' && c <= u'ｚ'));
    };
    return std::ranges::all_of(word, isLatinLetter) ? foldText(word).toStdString() : std::string();
}

// Goes through the text once: m_start is where the current token begins and m_next the first
// character not yet read. It only views the text, which must outlive it.
class Scanner {
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    // After a table's name a "." is no decimal point, and a word is never one of the dialect's own.
    Token next(const Token* previous)
    {
        skip([](QChar c) { return c.isSpace(); });
        // A default Token is of kind End.
        if (m_next == m_text.size())
            return {};
        m_start = m_next;

        const QChar first = at(0);
        // A previous token means m_start is at least 1, so the character before it exists. The
        // name must touch the sign: in t.5 the "." separates names, but in t .5 it begins a
        // number.
        const bool afterName =
            previous && !m_text[m_start - 1].isSpace() &&
            (previous->kind == Token::Kind::Word || previous->kind == Token::Kind::BracketedName);
        if (first == u'\'' || first == u'"')
            return quoted(first);
        if (first == u'[')
            return bracketed();
        if (first == u'#')
            return {Token::Kind::Date, enclosedUpTo(u'#').toString()};
        if (isDigit(first) || (first == u'.' && isDigit(at(1)) && !afterName))
            return numberOrWord();
        if (isWordCharacter(first)) {
            skip(isWordCharacter);
            // The word after a "." gets no key, so t.order names a column although ORDER is
            // reserved.
            return {Token::Kind::Word, scanned(), previous && previous->key == "." ? "" : keyOf(scanned())};
        }
        return sign(afterName);
    }

private:
    QChar at(qsizetype ahead) const
    {
        // Beyond the end this gives a null character, which is neither digit, quote nor word
        // character, so callers can look ahead without checking the length.
        return m_next + ahead < m_text.size() ? m_text[m_next + ahead] : QChar();
    }
    QString scanned() const { return m_text.mid(m_start, m_next - m_start).toString(); }

    template <typename Test>
    void skip(Test test)
    {
        while (m_next < m_text.size() && test(at(0)))
            ++m_next;
    }

    QStringView enclosedUpTo(QChar closing)
    {
        // m_next stands on the opening character; the content leaves out both ends, and reading
        // goes on behind the closing one.
        const qsizetype end = m_text.indexOf(closing, m_next + 1);
        if (end < 0)
            throw Error(errors::SqlSyntax,
                        "SQL の「" + m_text.mid(m_start, 20).toString() + "」が閉じていません。");
        const QStringView content = m_text.mid(m_next + 1, end - m_next - 1);
        m_next = end + 1;
        return content;
    }

    Token quoted(QChar quote)
    {
        QString text = enclosedUpTo(quote).toString();
        // A doubled quote stands for one: 'it''s' is read as it, then a quote and s are added,
        // which gives it's.
        while (at(0) == quote)
            text += quote + enclosedUpTo(quote).toString();
        return {Token::Kind::Text, text};
    }

    Token bracketed() { return {Token::Kind::BracketedName, enclosedUpTo(u']').toString()}; }

    Token numberOrWord()
    {
        skip(isDigit);
        const bool whole = at(0) != u'.';
        if (!whole) {
            ++m_next;
            skip(isDigit);
        }
        // An "e" starts an exponent only if a digit follows, with or without a sign: 1e5 and 2E-3
        // are numbers, while 1e is a word.
        const int signLength = at(1) == u'+' || at(1) == u'-' ? 1 : 0;
        if (at(0).toLower() == u'e' && isDigit(at(1 + signLength))) {
            m_next += 1 + signLength;
            skip(isDigit);
        }
        if (!isWordCharacter(at(0)))
            return {Token::Kind::Number, scanned()};
        skip(isWordCharacter); // 1着件数 is a name
        // A name may start with digits but not with a decimal number, so 1.5abc is refused.
        if (!whole)
            refuseText(scanned());
        return {Token::Kind::Word, scanned()};
    }

    Token sign(bool afterName)
    {
        const QStringView pair = m_text.mid(m_next, 2);
        // Any other character becomes a sign of one character, which the grammar has to accept or
        // refuse.
        m_next += pair == u"<=" || pair == u">=" || pair == u"<>" || pair == u"!=" ? 2 : 1;
        const QString text = scanned();
        if (text == u'?')
            return {Token::Kind::Parameter, text};
        // The expression builder writes [table]![column].
        return {Token::Kind::Sign, text, text == u'!' && afterName ? "." : text.toStdString()};
    }

    QStringView m_text;
    qsizetype m_start = 0;
    qsizetype m_next = 0;
};

} // namespace

TokenReader::TokenReader(const QString& statement)
{
    // The engine would take it for the end of the statement.
    if (statement.contains(QChar::Null))
        refuseText("NUL");

    Scanner scanner(statement);
    do {
        // The scanner returns its token by value before push_back can move the one it was given to
        // look at.
        m_tokens.push_back(scanner.next(m_tokens.empty() ? nullptr : &m_tokens.back()));
        if (m_tokens.back().kind == Token::Kind::Parameter)
            m_tokens.back().parameter = m_parameters++;
    } while (m_tokens.back().kind != Token::Kind::End);
}

const Token& TokenReader::peek(std::size_t ahead) const
{
    // A position past the end gives the End token, so neither peek nor take can leave the list.
    return m_tokens[std::min(m_position + ahead, m_tokens.size() - 1)];
}

const Token& TokenReader::take()
{
    const Token& token = peek();
    // The reference stays valid, since the list no longer changes once it is built.
    ++m_position;
    return token;
}

bool TokenReader::accept(std::string_view key)
{
    const bool found = at(key);
    if (found)
        ++m_position;
    return found;
}

void TokenReader::expect(std::string_view key)
{
    if (!accept(key))
        refuse();
}

bool TokenReader::atName() const
{
    const Token& token = peek();
    // A word without a key matches no reserved word and is a name. So are words that matter only
    // in certain places, such as PRIMARY.
    return token.kind == Token::Kind::BracketedName ||
           (token.kind == Token::Kind::Word && std::ranges::count(reservedWords, token.key) == 0);
}

QString TokenReader::takeName()
{
    if (!atName())
        refuse();
    return take().text;
}

void TokenReader::refuse() const
{
    // The End token has no text to show, so it gets a message of its own.
    if (atEnd())
        throw Error(errors::SqlSyntax, "SQL が途中で終わっています。");
    refuseText(peek().text);
}

} // namespace zq::db
