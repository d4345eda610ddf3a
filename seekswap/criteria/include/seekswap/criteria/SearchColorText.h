// The value texts of the saved-search files that stand beside the search's own keys: the
// colour sub-record, the geometry segment line and the preview pictures' hexadecimal
// line, with the limited line reader they share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugin_base/QXFile.h"
#include "seekswap/Seekswap.h"

namespace seekswap {

// The rest of the line after one leading blank, tab or vertical tab: at most capacity - 1
// bytes kept (the rest of the line dropped), terminated; answers the count kept, 0 when
// nothing could be read. CR or LF ends the line and is consumed.
size_t readLineLimited(QXFile& file, char* buffer, size_t capacity);

// Tab-indented key lines ending with "\tcolor_flags"; the reader stops before that line.
void writeSearchColor(QXFile& file, const SearchColor& r);
bool readSearchColor(QXFile& file, SearchColor& r);

// "in.x,in.y,p.x,p.y,out.x,out.y,corner" with reals "%.15f" and the flag "1" or "0".
void writeSegmentLine(QXFile& file, const GeometrySegment& s);
bool readSegmentLine(QXFile& file, GeometrySegment& s);

void writePreviewImage(QXFile& file, const PreviewImage& image);
// The line's bytes into the picture; a legacy line holds the 20 x 20 picture, doubled
// across and down. True when bytes were read (the picture is left alone otherwise).
bool readPreviewImage(QXFile& file, PreviewImage& image, bool legacy);

// Names are written as their whole field: the text, then zeros after its terminator.
void writeNameBytes(QXFile& file, const char16_t* text, size_t units);

}  // namespace seekswap
