#pragma once

#include <filesystem>
#include <string>

// The folder the viewer's files are read from (models/, vertex.txt,
// fragment.txt): the one given; else the working directory when it holds
// models/; else the folder found from where the program is; else the
// working directory, where start-up then names what is missing.
std::string findDataFolder(const std::string& given);

// The data folder found from the folder a program is in: the stage beside it
// in a build tree, else the installed share folder (<prefix>/share/tovarune
// for <prefix>/bin); empty when neither holds models/.
std::string dataFolderNear(const std::filesystem::path& programFolder);

// The game a tool reads: the one given, else gameplan.txt in the data folder.
std::string gameInputPath(const std::string& given, const std::string& dataFolder);
