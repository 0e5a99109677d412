#pragma once

#include "swf/shape.hpp"

namespace brv::demo {

// The two drawing standards a page shows its symbols in: IEC in blue, NEMA in orange.
enum class Norme { Europe, Amerique };

enum class Symbole { Bobine, Contact, Voyant, Fusible, Bouton };
inline constexpr int nombreSymboles = 5;

// A symbol centred on the origin, about 80 pixels tall, drawn to the standard's conventions.
swf::Shape dessinSymbole(Norme norme, Symbole symbole);

// A translucent disc shown behind a symbol on its clip's second frame.
swf::Shape dessinHalo(Norme norme);

} // namespace brv::demo
