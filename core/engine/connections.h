#pragma once
// The connections the engine keeps open between uses of an archive.

#include <QString>

namespace lumera {

// Closes the idle connections this process keeps for the archives of one
// folder, so that their files can be moved away with no side file left
// beside them. Archives of other folders keep theirs (closing one writes its
// log into its file).
void vmxReleaseIdleIn(const QString& folder);

}  // namespace lumera
