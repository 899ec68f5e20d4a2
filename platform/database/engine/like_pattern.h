#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace zq::db {

// "*" is any run of characters, "?" any one, "#" a digit, "[a-cx]" one of a list and "[!…]" one not in it.
// Case and character width do not count, but only the half-width signs are wildcards.
class LikePattern {
public:
    // Fails with error 93 for an unclosed list or a range that runs backwards.
    explicit LikePattern(QStringView pattern);

    bool matches(QStringView text) const;

private:
    struct Step {
        bool anyRun = false;
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges;

        bool takes(char32_t character) const;
    };

    void addLiteral(QStringView text);
    void addList(QStringView list);

    std::vector<Step> m_steps;
};

} // namespace zq::db
