#pragma once

// Writing SWF movies: bit fields, records (RECT, MATRIX, CXFORM), shapes, timelines and sprites,
// and the movie file itself.
#include "swf/bit_writer.hpp"
#include "swf/filters.hpp"
#include "swf/movie.hpp"
#include "swf/records.hpp"
#include "swf/shape.hpp"
#include "swf/timeline.hpp"
