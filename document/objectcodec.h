// The state of content objects as bytes, for comparing and restoring a
// drawing in memory (the snapshots): every field its kind's list gives to the
// snapshots (scene/objectfields.h), in the machine's own layout. Not a file
// format: nothing written here outlives the process. What follows from other
// fields is left out and rebuilt on decoding: the transform (from the angle
// and the scale), a path's flattened outline, a picture's drawn size.
#pragma once
#include <string>
#include <string_view>

#include "scene/sceneobject.h"

// Appends one path, text or picture; other kinds append nothing.
void AppendObject(std::string& bytes, const CSceneObject& object);
// The objects of bytes made by AppendObject, in order.
CObjectList DecodeObjects(std::string_view bytes);
