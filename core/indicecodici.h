#pragma once
// Codes found again by their bytes, for whole-archive passes that add into
// one slot per code: each code is kept once in one buffer and gets the next
// position; its hash is kept beside it, so a probe compares bytes only when
// the hashes match. A QHash<QByteArray> compares the keys of every slot it
// probes and allocates one array per key.
//
//   IndiceCodici indice;
//   std::vector<Somma> somme;
//   const auto [i, nuovo] = indice.inserisci(r.bytes(2));
//   if (nuovo) somme.emplace_back();
//   somme[i] += ...;

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lumera {

class IndiceCodici {
public:
    static constexpr std::size_t npos = std::size_t(-1);

    void riserva(std::size_t n);
    // The position of `codice`, and whether it was added now (at the end).
    std::pair<std::size_t, bool> inserisci(QByteArrayView codice);
    // The position of `codice`, or npos.
    std::size_t trova(QByteArrayView codice) const;
    QByteArrayView codice(std::size_t posizione) const;
    std::size_t size() const { return voci_.size(); }

private:
    struct Voce {
        std::size_t hash;
        qsizetype inizio, lunghezza;
    };
    std::size_t cerca(QByteArrayView codice, std::size_t hash) const;
    void allarga(std::size_t slot);

    QByteArray testi_;
    std::vector<Voce> voci_;
    std::vector<std::uint32_t> slot_;  // position + 1; 0 empty
};

}  // namespace lumera
