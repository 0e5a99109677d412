#pragma once

namespace brv {

// Marks a window's lists as being filled for the life of the object, so that the events the
// filling raises are not taken for the user's; the mark goes whatever way the scope is left.
class GardeRemplissage {
public:
    explicit GardeRemplissage(bool& remplissage) : remplissage_(remplissage), avant_(remplissage) {
        remplissage_ = true;
    }
    ~GardeRemplissage() { remplissage_ = avant_; }
    GardeRemplissage(const GardeRemplissage&) = delete;
    GardeRemplissage& operator=(const GardeRemplissage&) = delete;

private:
    bool& remplissage_;
    bool avant_;
};

} // namespace brv
