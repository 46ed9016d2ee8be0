#pragma once
// "Scheda Contabile": the card of one postable account, its four stored
// figures and its journal lines from a date. Two windows, one class:
// `visched` names the account in its own field; `visched1` shows the account
// whose key the journal view handed over in chiaveconto, read once when it
// loads. Reads only; Esc closes it.

#include <QWidget>

class QLabel;
class QListWidget;

namespace lumera {

struct RecPianoConti;
class CampoConto;
class CampoData;

class Visched : public QWidget {
    Q_OBJECT
public:
    // `fisso`: the journal view's card (`visched1`).
    explicit Visched(bool fisso, QWidget* parent = nullptr);

    CampoConto* conto() const { return conto_; }  // nullptr in visched1
    CampoData* data() const { return data_; }
    QLabel* descrizione() const { return descrizione_; }  // visched1's account name
    QLabel* saldoIniziale() const { return saldoIniziale_; }
    QLabel* progDare() const { return progDare_; }
    QLabel* progAvere() const { return progAvere_; }
    QLabel* saldoFinale() const { return saldoFinale_; }
    QListWidget* lista() const { return lista_; }
    QString chiaveConto() const { return chiave_; }

    // Leaving the date field: the date checked, the card listed.
    void lasciaData();
    void chiudischeda();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraFigure(const RecPianoConti& voce);
    void svuotaFigure();

    bool fisso_;
    CampoConto* conto_ = nullptr;
    CampoData* data_;
    QLabel* descrizione_ = nullptr;
    QLabel* saldoIniziale_;
    QLabel* progDare_;
    QLabel* progAvere_;
    QLabel* saldoFinale_;
    QListWidget* lista_;
    QString chiave_;
    bool controllo_ = false;  // the date check is showing its message
};

}  // namespace lumera
