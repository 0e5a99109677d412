#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace brv::test {

// The largest difference between two colours over their three channels.
inline int ecart(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Pixels of an image within 7 levels of a colour on every channel.
inline int compter(const QImage& image, QRgb couleur) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ecart(image.pixel(x, y), couleur) < 8) ++n;
    return n;
}

} // namespace brv::test
