#pragma once
#include "services/EscolhaEmpresa.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTimer;

namespace zenta {

class GradeDados;
class Tabela;
class TMenuFilial;

// "Seleção da Empresa", the program's main window: it offers the installation's companies (or
// confirms the only one by itself), checks the company password, fills the company part of the
// context, binds the alias and opens the branch menu. Closing it ends the program.
class TfoMenuEmpresa : public QWidget {
    Q_OBJECT
public:
    explicit TfoMenuEmpresa(QWidget* pai = nullptr);
    ~TfoMenuEmpresa() override;

    static constexpr int Largura = 443;
    static constexpr int Altura = 318;
    static constexpr int EsquerdaVisivel = 162;
    static constexpr int EsquerdaOculta = -1000;

    Tabela* TEmpresa;  // the installation's company list
    GradeDados* DBGrid1;
    QPushButton* Button1;  // "OK"
    QPushButton* BotaoSair;
    QTimer* Timer1;

    bool EmpresaDbAberta = false;
    int quantidadeEmpresas() const { return quantidade_; }
    const QString& grupo() const { return grupo_; }
    int Tag = 0;  // 1 after a confirmation with fewer than two companies

    // "OK" and the grid's double click.
    void Button1Click();

public slots:
    // The branch menu is gone: this window shows again and decides what comes next.
    void menuFilialEncerrado();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormShow();
    void Timer1Timer();
    void abreLista();
    bool variosGrupos();
    // Asks the group and restricts the list to it; false when access is denied.
    bool filtraPorGrupo();
    void preselecionaUltimaEmpresa();
    void mostraAtualNaGrade();
    void ofereceLista();  // the window comes on screen for the user to choose
    bool execucaoDireta() const;  // "Os_Exec" + company code on the command line
    bool semArgumento() const;    // no first argument, or an empty one

    int quantidade_ = 0;
    QString grupo_;
    QPointer<TMenuFilial> menuFilial_;
};

}  // namespace zenta
