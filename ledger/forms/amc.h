#pragma once
// "Revisione prima nota" (AMC) and "Annullamento singola registrazione"
// (annsr): pages of journal lines by registration, read on the window's own
// journal handle; AMC hands the chosen registration to the revision window
// of its type (or undoes a year-end one), annsr deletes it.

#include "core/archives.h"
#include "ledger/revision.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoData;

// What both windows share: the from date, the list and its pages, "&>>" and "&Annulla".
class ListaRegistrazioni : public QWidget {
    Q_OBJECT
public:
    CampoData* dallaData() const { return dallaData_; }
    QListWidget* lista() const { return lista_; }
    QPushButton* avanti() const { return avanti_; }
    QPushButton* annulla() const { return annulla_; }
    QString rigaScelta() const;

    virtual void elenca() = 0;
    virtual void paginaSuccessiva() = 0;

protected:
    ListaRegistrazioni(const QString& titolo, QWidget* parent);
    void mostra(const std::vector<QString>& righe);
    PagineRegistrazioni* pagine() { return pagine_.get(); }

    CampoData* dallaData_;
    QListWidget* lista_;
    QPushButton* avanti_;
    QPushButton* annulla_;

private:
    ArchivioAperto mc_;
    std::unique_ptr<PagineRegistrazioni> pagine_;
};

class Amc : public ListaRegistrazioni {
    Q_OBJECT
public:
    explicit Amc(QWidget* parent = nullptr);
    CampoData* allaData() const { return allaData_; }
    QRadioButton* opzione(int i) const { return opzioni_[size_t(i)]; }
    QPushButton* varia() const { return varia_; }

    void elenca() override;
    void paginaSuccessiva() override;
    void premiVaria();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    PagineRegistrazioni::Filtro filtro() const;

    CampoData* allaData_;
    std::array<QRadioButton*, 9> opzioni_{};
    QPushButton* varia_;
};

class Annsr : public ListaRegistrazioni {
    Q_OBJECT
public:
    explicit Annsr(QWidget* parent = nullptr);
    QPushButton* elimina() const { return elimina_; }

    void elenca() override;
    void paginaSuccessiva() override;
    void premiElimina();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPushButton* elimina_;
};

}  // namespace lumera
