#pragma once

#include <QString>

namespace zq::watchlist {

struct Switches {
    bool blnChokuNashi = false; // use the favourites that need no pre-race data
    bool skipBuild = false;
    QString strRKey; // the only race to build and show; empty for all
    QString strRKeyBa;
    QString strRKeyR;
};

// A switch counts anywhere in the line, in any case and character width.
Switches parseSwitches(const QString& commandLine);

} // namespace zq::watchlist
