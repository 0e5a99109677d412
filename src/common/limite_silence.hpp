#pragma once

#include "common/erreur.hpp"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <type_traits>

namespace brv {

// How long one call to a station's files may go unanswered before the station is given up: a share
// that stops answering otherwise holds a rename for as long as its client waits (minutes).
inline constexpr std::chrono::seconds delaiSilenceParDefaut{10};

// Why a station was given up for its silence ("il ne répond plus depuis 10 s"), and the text of
// the failure: "poste injoignable : " and that reason.
std::string raisonSilence(std::chrono::milliseconds delai);
std::string texteSilence(std::chrono::milliseconds delai);

// The failure of a station given up for its silence, with its reason apart.
class ErreurSilence : public ErreurInjoignable {
public:
    explicit ErreurSilence(std::chrono::milliseconds delai)
        : ErreurInjoignable(texteSilence(delai)), raison_(raisonSilence(delai)) {}
    const std::string& raison() const { return raison_; }

private:
    std::string raison_;
};

// While one lives on a thread, every call of that thread made through sousLimite runs on a helper
// thread and is waited for at most `delai`; past it the station is given up (ErreurInjoignable
// ErreurSilence), the call is left to end on its own, and every later call under the same limit fails
// at once. `pendantAttente` is called every few milliseconds while a call is waited for, so that a
// window repaints. A limit made while another one lives on the thread changes nothing.
class LimiteSilence {
public:
    explicit LimiteSilence(std::chrono::milliseconds delai = delaiSilenceParDefaut,
                           std::function<void()> pendantAttente = {});
    ~LimiteSilence();
    LimiteSilence(const LimiteSilence&) = delete;
    LimiteSilence& operator=(const LimiteSilence&) = delete;

    struct Bras;

private:
    std::shared_ptr<Bras> bras_;
    LimiteSilence* precedente_ = nullptr;
    bool active_ = false;
};

namespace detail {
// Runs `tache` under this thread's limit, or here when there is none; throws texteSilence when the
// limit passes.
void executerSousLimite(std::function<void()> tache);
bool limiteEnCours();
} // namespace detail

// Runs `appel` under this thread's LimiteSilence. `appel` is kept by the helper thread until it
// ends, however late: it must own what it uses (capture by value), never refer to the caller's locals.
template <class F> auto sousLimite(F appel) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    if (!detail::limiteEnCours()) return appel();
    auto tache = std::make_shared<std::packaged_task<R()>>(std::move(appel));
    auto futur = tache->get_future();
    detail::executerSousLimite([tache] { (*tache)(); });
    return futur.get();
}

} // namespace brv
