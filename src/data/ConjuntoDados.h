#pragma once
#include "data/Campo.h"
#include "data/Conexao.h"

#include <QObject>
#include <QPointer>
#include <QVector>

#include <deque>
#include <functional>
#include <memory>

namespace zenta {

// What tables and queries have in common: fields, current record, state, navigation, handlers.
// Datasets are opened against a connection: by default the one the alias "Norvex" is bound to.
class ConjuntoDados : public QObject {
    Q_OBJECT
public:
    enum class Estado { Inativo, Navegando, Editando, Inserindo, ModoChave };
    using Tratador = std::function<void(ConjuntoDados&)>;

    explicit ConjuntoDados(QObject* pai = nullptr);
    ~ConjuntoDados() override;

    // "Norvex" (any case) or a directory; default the alias.
    void defineBanco(const QString& aliasOuDiretorio);
    const QString& banco() const { return banco_; }
    // Pins the dataset to one connection (work tables, other stores, tests).
    void defineConexao(std::shared_ptr<Conexao> conexao);
    Conexao& conexao();
    // The connection this dataset opens on (its fixed one, else its alias' or directory's).
    std::shared_ptr<Conexao> conexaoAtiva();

    virtual void abre() = 0;
    virtual void fecha();
    bool ativo() const { return estado_ != Estado::Inativo; }
    void defineAtivo(bool ativo) { ativo ? abre() : fecha(); }
    Estado estado() const { return estado_; }
    bool editando() const { return estado_ == Estado::Editando || estado_ == Estado::Inserindo; }

    // Fields
    int quantidadeCampos() const { return int(campos_.size()); }
    Campo& campo(int i) { return *campos_[size_t(i)]; }
    Campo& campo(const QString& nome);  // throws when unknown
    Campo* procuraCampo(const QString& nome);
    // Declared before opening; filled per record by aoCalcular.
    void adicionaCampoCalculado(const DefCampo& def);
    // Shows a value of another dataset found by key (fields separated by ';').
    void adicionaCampoPesquisa(const DefCampo& def, ConjuntoDados* fonte, const QString& camposChave,
                               const QString& camposFonte, const QString& campoResultado);

    // Navigation
    virtual void primeiro() = 0;
    virtual void ultimo() = 0;
    virtual void proximo() = 0;
    virtual void anterior() = 0;
    bool fim() const { return fim_; }
    bool inicio() const { return inicio_; }
    bool vazio() const { return vazio_; }
    virtual qint64 contaRegistros() = 0;
    // Attached controls are not told of moves while disabled (long loops).
    void desabilitaControles() { ++controlesDesabilitados_; }
    void habilitaControles();

    // Editing
    virtual void edita();
    virtual void insere();
    void anexa() { insere(); }
    virtual void grava();
    virtual void cancela();
    virtual void exclui();
    // Posted data is committed at once; this is the store's save-changes, kept for callers.
    void salvaAlteracoes() {}
    virtual QString nomeTabela() const { return objectName(); }

    // Handlers, in the places the system names them
    Tratador aoCalcular;       // calculated fields, per record
    Tratador aoNovoRegistro;   // defaults of an inserted record
    Tratador antesDeGravar;
    Tratador depoisDeGravar;   // the after-post handler
    Tratador depoisDeRolar;    // after the current record changed

    // Used by Campo
    QVariant valorCampo(int indice) const;
    void defineValorCampo(int indice, const QVariant& valor);

signals:
    void registroMudou();
    void estadoMudou();
    void campoMudou(int indice);
    void fechou();
    // The rows themselves changed (a detail following its master to another record).
    void linhasMudaram();

protected:
    struct CampoPesquisa {
        int indice;
        QPointer<ConjuntoDados> fonte;
        QStringList chave, chaveFonte;
        QString resultado;
    };

    void criaCampos(const QList<DefCampo>& dados);
    void limpaRegistro();
    // The current record shown straight from stored values, converted field by field when read.
    void defineBrutos(const PaginaBruta* pagina, int linha);
    void materializa();  // every field converted: before the record is changed
    void registroCarregado();  // fills calculated fields, tells the controls
    void mudaEstado(Estado e);

    QString banco_ = QStringLiteral("Norvex");
    std::shared_ptr<Conexao> conexaoFixa_;
    std::shared_ptr<Conexao> conexao_;
    std::deque<std::unique_ptr<Campo>> campos_;
    QList<DefCampo> calculados_;
    QList<CampoPesquisa> pesquisas_;
    int quantidadeDados_ = 0;  // stored fields come first, then calculated ones
    mutable QVector<QVariant> registro_;
    const PaginaBruta* brutos_ = nullptr;
    int linhaBruta_ = -1;
    mutable QVector<bool> convertido_;
    mutable QVector<bool> lidos_;  // stored fields the walk selected; empty: all of them
    QVector<QVariant> chaveBusca_;
    Estado estado_ = Estado::Inativo;
    bool fim_ = true, inicio_ = true, vazio_ = true;
    int controlesDesabilitados_ = 0;
    bool calculando_ = false;
};

}  // namespace zenta
