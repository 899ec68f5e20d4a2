#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace zq::db {

struct Token {
    enum class Kind { Word, BracketedName, Number, Text, Date, Parameter, Sign, End };

    Kind kind = Kind::End;
    QString text;      // without its quotes, brackets or "#"
    std::string key;   // a sign, or a word that could be one of the dialect's own, in small letters
    int parameter = 0; // which "?" this is, from 0
};

// The tokens of a statement, and a place among them. Whatever is out of place fails with error 3075.
class TokenReader {
public:
    explicit TokenReader(const QString& statement);

    const Token& peek(std::size_t ahead = 0) const;
    const Token& take();
    bool atEnd() const { return peek().kind == Token::Kind::End; }
    bool at(std::string_view key, std::size_t ahead = 0) const { return peek(ahead).key == key; }
    bool accept(std::string_view key);
    void expect(std::string_view key);

    // A name is in brackets, or is a word that the grammar does not use.
    bool atName() const;
    QString takeName();

    std::size_t position() const { return m_position; }
    void seek(std::size_t position) { m_position = position; }
    int parameterCount() const { return m_parameters; }

    // Fails, naming the token at hand.
    [[noreturn]] void refuse() const;

private:
    std::vector<Token> m_tokens;
    std::size_t m_position = 0;
    int m_parameters = 0;
};

} // namespace zq::db
