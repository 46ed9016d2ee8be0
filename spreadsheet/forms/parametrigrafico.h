#pragma once
// "Parametri grafico" (PARGRAF): the look of the chart window's chart, tab
// by tab (kind by picture, backdrop, frame, title, legend, wall, base,
// footnote). It reads the chart when it opens; "OK" and "&Applica" write
// every setting back (StatoParametri, spreadsheet/parametrigrafico.h),
// "Annulla" writes nothing.

#include "spreadsheet/parametrigrafico.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace lumera {

class CampoImporto;
class FinestraGrafico;

class DialogoParametriGrafico : public QDialog {
    Q_OBJECT
public:
    DialogoParametriGrafico(FinestraGrafico& finestra, QWidget* parent = nullptr);

    // What the controls hold, and the controls set from a state.
    StatoParametri stato() const;
    void mostra(const StatoParametri& s);

    void applica();      // "&Applica"
    void scegli(int i);  // a click on picture i

    QTabWidget* schede() const { return tab_; }
    QWidget* figura(int i) const { return immagini_[size_t(i)]; }
    bool incorniciata(int i) const;
    QGroupBox* gruppo(int n) const { return gruppi_[size_t(n)]; }
    QRadioButton* opzioneSerie(int gruppo, int opzione) const { return opzioni_[size_t(gruppo * 3 + opzione)]; }
    QPushButton* ok() const { return ok_; }
    // A control by its form name ("Check8", "Label2", "Command6", "text3").
    QWidget* controllo(const QString& nome) const;

    // Dialogs, replaceable by tests. A colour: the dialog's colour when it
    // closes (OK or cancel), invalid when it failed. A font: false when
    // cancelled, with the dialog's italic state in `corsivo`. A file: "" a cancel.
    std::function<QColor(const QColor& iniziale, QWidget*)> chiediColore;
    struct Carattere {
        QString nome;
        double dimensione = 0;
        bool corsivo = false;
        QColor colore;
    };
    std::function<bool(Carattere& carattere, QWidget*)> chiediCarattere;
    std::function<QString(QWidget*)> chiediFile;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* schedaTipo();
    QWidget* schedaSfondo();
    QWidget* schedaCornice();
    QWidget* schedaTitolo();
    QWidget* schedaLegenda();
    QWidget* schedaMuro();
    QWidget* schedaBase();
    QWidget* schedaNote();
    QLabel* campione(const QString& nome);
    QPushButton* bottoneColore(const QString& nome, QLabel* campione);
    QPushButton* bottoneCarattere(const QString& nome, CarattereParametri& carattere);
    QButtonGroup* posizioni(QGroupBox* riquadro, const QString& primo, const std::vector<std::pair<const char*, int>>& voci);
    QListWidget* stili(const QString& nome);
    // "Gradazione colore": its frame, style list, and the two swatches with their buttons.
    QGroupBox* gradazione(const std::array<const char*, 6>& nomi, const QString& stile = {});
    CampoImporto* numero(const QString& nome);
    void sfoglia();
    bool caricaAnteprima(const QString& file);
    template <typename T>
    T* nomina(T* w, const QString& nome);

    FinestraGrafico& finestra_;
    QTabWidget* tab_ = nullptr;
    std::array<QWidget*, 10> immagini_{};
    std::array<QFrame*, 10> cornici_{};
    std::array<QGroupBox*, 3> gruppi_{};
    std::array<QRadioButton*, 9> opzioni_{};
    std::array<QButtonGroup*, 3> gruppiSerie_{};
    int numeroSerie_ = 0;
    QPushButton* ok_ = nullptr;
    QLabel* anteprima_ = nullptr;
    std::array<CarattereParametri, 3> caratteri_;  // title, legend, footnote
    QColor ultimoColore_ = Qt::white;
    QButtonGroup *posTitolo_ = nullptr, *posLegenda_ = nullptr, *posNote_ = nullptr;
    QButtonGroup *stileMuro_ = nullptr, *disegnoMuro_ = nullptr;
};

}  // namespace lumera
