#pragma once
#include "toolkit/LigacaoCampo.h"

#include <QComboBox>
#include <QStringList>
#include <QTimer>

namespace zenta {

class Tabela;

// A look-up combo: the list comes from another dataset, each entry showing its listed fields;
// choosing one writes its key into the bound field. From a table at most limiteLista entries are
// read; when the table has more, the user types the start of the wanted entry (by the source's
// active index) and the list is read again from the nearest one.
class ComboPesquisaDados : public QComboBox {
    Q_OBJECT
public:
    explicit ComboPesquisaDados(QWidget* pai = nullptr);

    void defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo);
    // Fields separated by ';' in camposLista ("Codigo;Descricao"), shown joined by " - ".
    void defineLista(ConjuntoDados* fonte, const QString& campoChave, const QString& camposLista);
    // Reads the list again (the source changed).
    void recarregaLista();
    LigacaoCampo& ligacao() { return ligacao_; }
    int limiteLista = 200;
    // The source is read again each time the drop-down opens (lists others change meanwhile).
    bool releAoAbrir = false;
    void showPopup() override;
    // The source has more entries than the list holds: typing looks them up.
    bool listaParcial() const { return parcial_; }

private:
    void carrega(const QString& digitado);
    void carregaTabela(Tabela& tabela, const QString& digitado);
    void acrescentaAtual(Tabela& tabela);
    void mostra();
    void escolhido(int indice);
    QString textoDaLinha(const std::function<QVariant(const QString&)>& valor) const;

    LigacaoCampo ligacao_;
    QPointer<ConjuntoDados> fonte_;
    QString campoChave_;
    QStringList camposLista_;
    QMetaObject::Connection ligacaoFonte_;
    bool parcial_ = false;
    QTimer digitacao_;  // the list is read again once typing pauses
};

}  // namespace zenta
