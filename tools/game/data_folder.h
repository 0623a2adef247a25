#pragma once

#include <string>

// The folder the viewer's files are read from (models/, vertex.txt,
// fragment.txt): the one given; else the working directory when it holds
// models/; else the staged folder beside the program in a build tree; else
// the working directory, where start-up then names what is missing.
std::string findDataFolder(const std::string& given);

// The game a tool reads: the one given, else gameplan.txt in the data folder.
std::string gameInputPath(const std::string& given, const std::string& dataFolder);
