/*
 * Searches the command line for each switch, and takes the course name and race number from the
 * key that follows /RKEY=.
 */
#include "watchlist/rules/switches.h"

#include "platform/runtime/text.h"
#include "watchlist/rules/row_contents.h"

namespace zq::watchlist {

Switches parseSwitches(const QString& commandLine)
{
    Switches switches{.blnChokuNashi = containsText(commandLine, u"/CHOKUNASI"),
                      .skipBuild = containsText(commandLine, u"/SKIP")};
    if (const auto keySwitch = findText(commandLine, u"/RKEY=")) {
        // The key ends at the first blank. With /RKEY=05241B12 /SKIP the key is 05241B12, its
        // course code 05 and its race 12.
        switches.strRKey = commandLine.mid(keySwitch->end()).section(u' ', 0, 0);
        switches.strRKeyBa = funBaName(switches.strRKey.left(2));
        switches.strRKeyR = switches.strRKey.mid(6, 2);
    }
    return switches;
}

} // namespace zq::watchlist
