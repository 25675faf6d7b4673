// Writes baseline colour JPEG files of any size made of flat 16 x 16 cells,
// so that a picture of 10000 x 10000 pixels costs two megabytes and a few
// tens of milliseconds to write: every block is its DC coefficient alone.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// colour(cx, cy): the 0xRRGGBB colour of the cell at cell column cx, row cy.
// width and height are multiples of 16. false when the file cannot be written.
bool WriteFlatJpeg(const std::string& path, int width, int height,
                   const std::function<std::uint32_t(int cx, int cy)>& colour);
