#pragma once

#include <string>

// The site's own files: its one style sheet (light and dark, phone width,
// print) and the script that builds the contents tree, the index tab and the
// search results in every page. Pages read without them.
class CSiteAssets
{
public:
    static const std::string& StyleSheet();
    static const std::string& Script();
    // Changes whenever the frame or these files change, so that a site
    // written by another version is written again.
    static std::string Version();
};
