#pragma once
// VISCLI and VISFORN, the read-only customer and supplier cards, and TROVA,
// the finder that opens them. What they show comes from parties/vista.h;
// controls carry the names the cards have always had ("text1", "List1",
// "Label83", "a1_3" for element 3 of the label array a1, "VtChart1").

#include "ledger/chart.h"
#include "parties/vista.h"

#include <QWidget>

#include <array>
#include <initializer_list>
#include <map>

class QFormLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QLineEdit;
class QTabWidget;
class QTextEdit;

class QFormLayout;

namespace lumera {

class CampoConto;
class Grafico;

// The document of a list row: documentoscelto takes its last eight
// characters and, for a document row (not the rule), the document popup
// VISDOC1 is shown. True when it was.
bool apriDocumentoDiRiga(const QString& riga);

// VISCLI, VISFORN and VISAGEN.
enum class TipoScheda { Cliente, Fornitore, Agente };

class VistaScheda : public QWidget {
    Q_OBJECT
public:
    VistaScheda(bool cliente, QWidget* parent = nullptr);
    VistaScheda(TipoScheda tipo, QWidget* parent = nullptr);

    bool cliente() const { return cliente_; }
    bool agente() const { return agente_; }
    CampoConto* campo() const { return nome_; }
    // A value label by its name ("Label1", "Label83", "a2_13").
    QLabel* etichetta(const QString& nome) const;
    QListWidget* lista(const QString& nome) const;
    Grafico* grafico() const { return grafico_; }
    QTextEdit* note() const { return note_; }

    // Leaving the name box or Enter: the card of the name typed.
    void carica();
    // "&Carica dati": the turnover and chart (customer), the orders (supplier,
    // agent).
    void caricaDati();
    // The agent's "Carica &dati": the turnover of three years.
    void caricaFatturatoAgente();
    // The agent's "Inevasi" (false) or "Evasi" (true): the heading set, the
    // list and its total emptied.
    void sceltaOrdini(bool evasi);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* valore(const QString& nome);
    void riga(QFormLayout* f, const char* didascalia, std::initializer_list<const char*> nomi);
    QWidget* paginaAnagrafica();
    QWidget* paginaParametri();
    QWidget* paginaContabile();
    QWidget* paginaDocumenti();
    QWidget* paginaScadenze();
    QWidget* paginaFatturato();
    QWidget* paginaNote();
    QWidget* paginaOrdini();
    QWidget* paginaOrdiniAgente();
    QListWidget* nuovaLista(const QString& nome);
    void mostra(const RecPianoConti& v);
    void svuotaFatturato();
    QString anno(int meno) const;

    bool cliente_;
    bool agente_ = false;
    QString chiaveAgente_;  // of the agent shown: its lists never look it up again by name
    QRadioButton* inevasi_ = nullptr;
    QRadioButton* evasi_ = nullptr;
    bool caricando_ = false;
    CampoConto* nome_ = nullptr;
    QTabWidget* schede_ = nullptr;
    Grafico* grafico_ = nullptr;
    QTextEdit* note_ = nullptr;
    std::map<QString, QLabel*> etichette_;
    std::map<QString, QListWidget*> liste_;
    FormatiVista formati_;
};

class Trova : public QWidget {
    Q_OBJECT
public:
    explicit Trova(QWidget* parent = nullptr);

    QLineEdit* casella() const { return casella_; }
    QListWidget* lista() const { return lista_; }
    QRadioButton* sceltaCliente() const { return sceltaCliente_; }
    QRadioButton* sceltaFornitore() const { return sceltaFornitore_; }

    // Leaving the search box.
    void cerca();
    // Double click on a row: its card view, opened afresh on the name.
    void apri(const QString& riga);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLineEdit* casella_;
    QRadioButton* sceltaCliente_;
    QRadioButton* sceltaFornitore_;
    QListWidget* lista_;
};

}  // namespace lumera
