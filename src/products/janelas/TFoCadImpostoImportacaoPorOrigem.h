#pragma once
#include <QDialog>
#include <QHash>

class QFrame;
class QLineEdit;
class QPushButton;

namespace zenta {

class ComboPesquisaDados;
class EditDados;
class GradeDados;
class Tabela;

// "Norvex - Imposto de Importação Por Origem (País) :": the import duty rates of one product per
// origin country. Made anew each time, shown modally and freed on close.
class TFoCadImpostoImportacaoPorOrigem : public QDialog {
    Q_OBJECT
public:
    TFoCadImpostoImportacaoPorOrigem(int filial, qint64 produto, const QString& nome, const QString& referencia,
                                     QWidget* pai = nullptr);
    ~TFoCadImpostoImportacaoPorOrigem() override;

    Tabela* TAliqImportacao;
    Tabela* TPaises;
    GradeDados* grdImportacao;
    QFrame* gbDados;
    EditDados* edCodPais;
    ComboPesquisaDados* cbNomePais;
    EditDados* edPercentual;
    QPushButton *btIncluir, *btAlterar, *btExcluir, *btSair, *btGravar, *btCancelar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void editando(bool sim);
    void incluir();
    void alterar();
    void gravar();
    void cancelar();
    void excluir();

    int filial_;
    qint64 produto_;
    QChar operacao_;
    QHash<QString, QString> nomesPais_;  // by country code
};

}  // namespace zenta
