#include "common/limite_silence.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace brv {

// The helper thread of one limit and what it is given; shared with the thread, so that a call
// left to end on its own still finds it.
struct LimiteSilence::Bras {
    std::mutex mutex;
    std::condition_variable signal;
    std::deque<std::function<void()>> taches;
    std::atomic<bool> fini{false}; // the limit ended: the thread stops
    bool abandonne = false;        // a call outlived the limit: every later one fails at once
    std::atomic<std::size_t> deposees{0}, termines{0};
    std::thread fil;
    std::chrono::milliseconds delai{0};
    std::function<void()> pendantAttente;

    static void tourner(const std::shared_ptr<Bras>& b) {
        for (;;) {
            // Calls on a local disk follow each other within microseconds: a short spin spares the
            // wake-up of a sleeping thread, which costs more than the call itself.
            attendreUnPeu([&] { return b->fini.load() || b->deposees.load() > b->termines.load(); });
            std::unique_lock verrou(b->mutex);
            b->signal.wait(verrou, [&] { return b->fini.load() || !b->taches.empty(); });
            if (b->taches.empty()) return;
            auto tache = std::move(b->taches.front());
            b->taches.pop_front();
            verrou.unlock();
            tache();
            verrou.lock();
            b->termines.fetch_add(1);
            b->signal.notify_all();
        }
    }

    template <class Condition> static void attendreUnPeu(Condition&& condition) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (!condition() && std::chrono::steady_clock::now() < fin)
            std::this_thread::yield();
    }
};

namespace {

thread_local LimiteSilence* courante = nullptr;
thread_local std::shared_ptr<LimiteSilence::Bras> brasCourant;

} // namespace

std::string raisonSilence(std::chrono::milliseconds delai) {
    const auto secondes = std::chrono::duration_cast<std::chrono::seconds>(delai).count();
    return "il ne répond plus depuis " + std::to_string(secondes > 0 ? secondes : 1) + " s";
}

std::string texteSilence(std::chrono::milliseconds delai) {
    return "poste injoignable : " + raisonSilence(delai);
}

LimiteSilence::LimiteSilence(std::chrono::milliseconds delai, std::function<void()> pendantAttente) {
    if (courante) return;
    active_ = true;
    bras_ = std::make_shared<Bras>();
    bras_->delai = delai;
    bras_->pendantAttente = std::move(pendantAttente);
    precedente_ = courante;
    courante = this;
    brasCourant = bras_;
}

LimiteSilence::~LimiteSilence() {
    if (!active_) return;
    courante = precedente_;
    brasCourant.reset();
    {
        const std::lock_guard verrou(bras_->mutex);
        bras_->fini.store(true);
    }
    bras_->signal.notify_all();
    if (!bras_->fil.joinable()) return;
    bool abandonne = false;
    {
        const std::lock_guard verrou(bras_->mutex);
        abandonne = bras_->abandonne;
    }
    // A thread still held by a silent share is left to end by itself; it owns all it uses.
    if (abandonne)
        bras_->fil.detach();
    else
        bras_->fil.join();
}

namespace detail {

bool limiteEnCours() {
    return courante != nullptr;
}

void executerSousLimite(std::function<void()> tache) {
    const std::shared_ptr<LimiteSilence::Bras> b = brasCourant;
    std::unique_lock verrou(b->mutex);
    if (b->abandonne) throw ErreurSilence(b->delai);
    if (!b->fil.joinable()) b->fil = std::thread([b] { LimiteSilence::Bras::tourner(b); });
    const std::size_t numero = b->deposees.fetch_add(1) + 1;
    b->taches.push_back(std::move(tache));
    b->signal.notify_all();
    verrou.unlock();
    LimiteSilence::Bras::attendreUnPeu([&] { return b->termines.load() >= numero; });
    verrou.lock();
    const auto limite = std::chrono::steady_clock::now() + b->delai;
    const auto tranche = std::chrono::milliseconds(b->pendantAttente ? 20 : 200);
    while (b->termines < numero) {
        const auto maintenant = std::chrono::steady_clock::now();
        if (maintenant >= limite) {
            b->abandonne = true;
            throw ErreurSilence(b->delai);
        }
        b->signal.wait_for(verrou,
                           std::min<std::chrono::steady_clock::duration>(tranche, limite - maintenant),
                           [&] { return b->termines >= numero; });
        if (b->termines < numero && b->pendantAttente) {
            verrou.unlock();
            b->pendantAttente();
            verrou.lock();
        }
    }
}

} // namespace detail

} // namespace brv
