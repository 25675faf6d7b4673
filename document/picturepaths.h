// Where a drawing file says its pictures are. In memory a picture's path is
// the one files are opened with; in the file it is relative to the drawing's
// folder when the picture lies under that folder (so a folder moved or copied
// as a whole keeps its pictures), and absolute otherwise.
#pragma once
#include <string>

// folder: the drawing file's folder, absolute; empty stores every path absolute.
std::string StoredPicturePath(const std::string& path, const std::string& folder);
// The path to open a stored picture with: relative ones from the folder.
std::string OpenedPicturePath(const std::string& stored, const std::string& folder);
// The folder of a file, absolute.
std::string FolderOf(const std::string& file);
