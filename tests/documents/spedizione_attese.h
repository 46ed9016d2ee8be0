#pragma once
// What the shipping example of the document tests leaves behind: "Assegnato",
// "Vettore", carrier "Trasporti Rossi" of "Via Roma 1", 3 packages of 12,5 /
// 14 kg, "Scatole di cartone ondulato", "Vendita", leaving at 08.30.

#include "core/records.h"
#include "printing/print_state.h"

#include <gtest/gtest.h>

namespace documentitest {

// The stored record; `data` the start date as stored ("yyyymmdd").
inline void attendiRecordSpedizione(const lumera::RecDocumenti& d, const QString& data)
{
    EXPECT_EQ(d.porto, 2);
    EXPECT_EQ(d.trasportoamezzo, 2);
    EXPECT_EQ(d.nomevettore, QStringLiteral("Trasporti Rossi"));
    EXPECT_EQ(d.indirizzovettore, QStringLiteral("Via Roma 1"));
    EXPECT_EQ(d.aspettoesteriore, QStringLiteral("Scatole di cartone ondulato"));
    EXPECT_EQ(d.numerocolli, 3);
    EXPECT_DOUBLE_EQ(d.pesonetto, 12.5);
    EXPECT_DOUBLE_EQ(d.pesolordo, 14);
    EXPECT_EQ(d.causaletrasporto, QStringLiteral("Vendita"));
    EXPECT_EQ(d.datatrasporto, data);
    EXPECT_EQ(d.oratrasporto, QStringLiteral("08.30"));
}

// The values handed to the print; `data` the start date as shown.
inline void attendiSpedizioneStampata(const lumera::Spedizione& h, const QString& data)
{
    EXPECT_EQ(h.porto, QStringLiteral("Porto assegnato"));
    EXPECT_EQ(h.spedizione, QStringLiteral("Vettore"));
    EXPECT_EQ(h.vettore, QStringLiteral("Trasporti Rossi"));
    EXPECT_EQ(h.viavettore, QStringLiteral("Via Roma 1"));
    EXPECT_EQ(h.aspetto, QStringLiteral("Scatole di cartone o"));
    EXPECT_EQ(h.colli, QStringLiteral("3"));
    EXPECT_EQ(h.pesonetto, QStringLiteral("12.5"));
    EXPECT_EQ(h.pesolordo, QStringLiteral("14"));
    EXPECT_EQ(h.causale, QStringLiteral("Vendita"));
    EXPECT_EQ(h.datatrasporto, data);
    EXPECT_EQ(h.oratrasporto, QStringLiteral("08.30"));
}

}  // namespace documentitest
