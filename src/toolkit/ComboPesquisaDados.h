#pragma once
#include "toolkit/LigacaoCampo.h"

#include <QComboBox>
#include <QStringList>

namespace zenta {

// A look-up combo: the list comes from another dataset (a small registry), each entry showing
// its listed fields; choosing one writes its key into the bound field.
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

private:
    void mostra();
    void escolhido(int indice);

    LigacaoCampo ligacao_;
    QPointer<ConjuntoDados> fonte_;
    QString campoChave_;
    QStringList camposLista_;
    QMetaObject::Connection ligacaoFonte_;
};

}  // namespace zenta
