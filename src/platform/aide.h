// The user guide, read in the toolkit's text browser: French pages built into the program, so
// that the build tree and an installed copy show the same guide without looking for files.
#pragma once
#include <string>

class TWindow;

// The guide's first page, as the browser names it.
extern const char* const kPremierePageAide;  // "qrc:/aide/fr/index.html"

// Opens the guide's window over the owner on its first page, or brings it forward where it was.
// One window per owner; it closes with it.
void OuvreAide(TWindow* owner);

// The toolkit's version the program runs on, for the About box.
std::string VersionBoiteAOutils();
