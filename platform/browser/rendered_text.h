#pragma once

#include <QString>

namespace zq {

struct PageTree;

// Whether a text is only the white space of the markup. No-break and ideographic spaces are content.
bool isMarkupSpace(QStringView text);

// Each run of the markup's white space becomes one blank, and a no-break space a plain one.
QString collapseSpace(QStringView text);

// The text of an element as the older document model renders it.
QString renderedText(const PageTree& tree, int element);

} // namespace zq
