#pragma once

#include "demo/contenu.hpp"
#include "swf/shape.hpp"

namespace brv::demo {

// The page's subject drawn large, centred on the origin, about 220 by 160 pixels, in the page's
// colour with a neutral frame.
swf::Shape dessinPictogramme(Pictogramme pictogramme, swf::Rgb couleur);

} // namespace brv::demo
