#pragma once

namespace zq {

// The odds import belongs to another product of the family, which keeps the odds tables and files up to
// date. The bet manager relies only on these calls returning.
class OwOddsImport {
public:
    void StartUp() {}
    void OddsToDB() {}
};

} // namespace zq
