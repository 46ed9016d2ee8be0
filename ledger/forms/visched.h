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

    CampoConto* conto() const { return text2_; }  // nullptr in visched1
    CampoData* data() const { return text1_; }
    QLabel* descrizione() const { return label2_; }  // visched1's account name
    QLabel* saldoIniziale() const { return label8_; }
    QLabel* progDare() const { return label9_; }
    QLabel* progAvere() const { return label10_; }
    QLabel* saldoFinale() const { return label11_; }
    QListWidget* lista() const { return list1_; }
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
    CampoConto* text2_ = nullptr;
    CampoData* text1_;
    QLabel* label2_ = nullptr;
    QLabel* label8_;
    QLabel* label9_;
    QLabel* label10_;
    QLabel* label11_;
    QListWidget* list1_;
    QString chiave_;
    bool controllo_ = false;  // the date check is showing its message
};

}  // namespace lumera
