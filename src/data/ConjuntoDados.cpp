/*
 * Holds the current record of a data set as a row of fields, with data fields first and calculated
 * and lookup fields after them. Values may come from a raw page and are converted only when first
 * read; editing turns the whole record into plain values first. Each loaded or changed record
 * passes through registroCarregado, which refills the lookups, runs the calculation callback and
 * notifies listeners. criaCampos must run before values are read or written, and the database can
 * be changed only while the set is closed.
 */
#include "data/ConjuntoDados.h"

#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/Tabela.h"

namespace zenta {

ConjuntoDados::ConjuntoDados(QObject* pai) : QObject(pai)
{
    // Rebinding the alias closes what was opened through it.
    connect(&Sessao::global(), &Sessao::aliasReligado, this, [this] {
        // A set with a fixed connection was not opened through the alias and stays open.
        if (!conexaoFixa_ && ativo() && banco_.compare(QLatin1String("Norvex"), Qt::CaseInsensitive) == 0)
            fecha();
    });
}

ConjuntoDados::~ConjuntoDados() = default;

void ConjuntoDados::defineBanco(const QString& aliasOuDiretorio)
{
    if (ativo())
        throw ErroBanco(QStringLiteral("Operação não permitida com o conjunto de dados aberto."));
    banco_ = aliasOuDiretorio;
    // Naming a database drops the fixed connection, which would otherwise win in conexaoAtiva.
    conexaoFixa_.reset();
}

void ConjuntoDados::defineConexao(std::shared_ptr<Conexao> conexao)
{
    if (ativo())
        throw ErroBanco(QStringLiteral("Operação não permitida com o conjunto de dados aberto."));
    conexaoFixa_ = std::move(conexao);
}

std::shared_ptr<Conexao> ConjuntoDados::conexaoAtiva()
{
    if (conexaoFixa_)
        return conexaoFixa_;
    return Sessao::global().conexao(banco_);
}

// The connection is looked up once and kept until fecha, so an open set stays on the same one.
Conexao& ConjuntoDados::conexao()
{
    if (!conexao_)
        conexao_ = conexaoAtiva();
    return *conexao_;
}

void ConjuntoDados::fecha()
{
    if (estado_ == Estado::Inativo)
        return;
    // Changed first, so listeners of estadoMudou still find the record and connection in place,
    // and a fecha called from one of them returns at once. By the time fechou is emitted, both are
    // gone.
    mudaEstado(Estado::Inativo);
    brutos_ = nullptr;
    registro_.clear();
    fim_ = inicio_ = vazio_ = true;
    conexao_.reset();
    emit fechou();
}

// The first match wins, so a data field hides a calculated one of the same name.
Campo* ConjuntoDados::procuraCampo(const QString& nome)
{
    for (auto& c : campos_)
        if (c->nome().compare(nome, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

Campo& ConjuntoDados::campo(const QString& nome)
{
    if (Campo* c = procuraCampo(nome))
        return *c;
    throw ErroBanco(QStringLiteral("%1: Campo '%2' não encontrado").arg(nomeTabela(), nome));
}

void ConjuntoDados::adicionaCampoCalculado(const DefCampo& def)
{
    calculados_.append(def);
}

// The two key lists are separated by semicolons and must match by position: "A;B" with "X;Y" looks
// for X = A and Y = B.
void ConjuntoDados::adicionaCampoPesquisa(const DefCampo& def, ConjuntoDados* fonte, const QString& camposChave,
                                          const QString& camposFonte, const QString& campoResultado)
{
    calculados_.append(def);
    pesquisas_.append({-1, fonte, camposChave.split(QLatin1Char(';')), camposFonte.split(QLatin1Char(';')),
                       campoResultado});
    // Position within calculados_; registroCarregado adds quantidadeDados_ to reach the cell in
    // the record.
    pesquisas_.last().indice = int(calculados_.size()) - 1;  // made absolute in criaCampos
}

// With 5 data fields and 2 calculated ones, the indices are 0 to 4 and 5 to 6, and the record has
// 7 cells. Pointers to the earlier fields become invalid.
void ConjuntoDados::criaCampos(const QList<DefCampo>& dados)
{
    campos_.clear();
    int i = 0;
    for (const auto& d : dados)
        campos_.push_back(std::make_unique<Campo>(this, i++, d));
    quantidadeDados_ = i;
    QSet<int> dePesquisa;
    for (const auto& p : pesquisas_)
        dePesquisa.insert(p.indice);
    for (int k = 0; k < calculados_.size(); ++k)
        campos_.push_back(std::make_unique<Campo>(
            this, i++, calculados_[k], dePesquisa.contains(k) ? Campo::Origem::Pesquisa : Campo::Origem::Calculado));
    registro_ = QVector<QVariant>(i);
}

void ConjuntoDados::limpaRegistro()
{
    brutos_ = nullptr;
    registro_.fill(QVariant(), int(campos_.size()));
}

// Only points at the page, which must stay alive until the record is materialized, replaced or
// cleared. Old data cells may keep stale values, because convertido_ marks them as unread.
void ConjuntoDados::defineBrutos(const PaginaBruta* pagina, int linha)
{
    brutos_ = pagina;
    linhaBruta_ = linha;
    convertido_.fill(false, quantidadeDados_);
    for (int i = quantidadeDados_; i < registro_.size(); ++i)
        registro_[i] = QVariant();
}

void ConjuntoDados::materializa()
{
    if (!brutos_)
        return;
    // valorCampo throws for a field that was not read, so a partly read record cannot be turned
    // into an editable one. The page is let go last because each conversion reads from it.
    for (int i = 0; i < quantidadeDados_; ++i)
        valorCampo(i);
    brutos_ = nullptr;
}

QVariant ConjuntoDados::valorCampo(int indice) const
{
    // In key mode the search values are shown in place of the record's own.
    if (estado_ == Estado::ModoChave && indice < chaveBusca_.size())
        return chaveBusca_[indice];
    if (brutos_ && indice < quantidadeDados_ && !convertido_[indice]) {
        // An empty lidos_ means that no field was left out. Otherwise an unread field is an error
        // rather than a blank that could pass for real data.
        if (!lidos_.isEmpty() && !lidos_[indice])
            throw ErroBanco(QStringLiteral("O campo %1 não foi lido da tabela %2.")
                                .arg(campos_[size_t(indice)]->nome(), nomeTabela()));
        registro_[indice] = brutos_->valorCampo(linhaBruta_, indice, campos_[size_t(indice)]->tipo());
        convertido_[indice] = true;
    }
    return indice < registro_.size() ? registro_[indice] : QVariant();
}

void ConjuntoDados::defineValorCampo(int indice, const QVariant& valor)
{
    if (estado_ == Estado::ModoChave) {
        if (chaveBusca_.size() < int(campos_.size()))
            chaveBusca_.resize(int(campos_.size()));
        chaveBusca_[indice] = valor;
        return;
    }
    const bool calculado = indice >= quantidadeDados_;
    // Without this, a cell not yet converted would be filled from the page on its next read, and
    // the new value would be lost.
    if (!calculado)
        materializa();
    if (!(calculado && calculando_) && !editando())
        throw ErroBanco(QStringLiteral("%1: o registro não está em edição ou inclusão.").arg(nomeTabela()));
    // Equality alone may not tell a typed null from a zero or an empty text, so nullness is
    // compared too.
    if (registro_[indice] == valor && registro_[indice].isNull() == valor.isNull())
        return;
    registro_[indice] = valor;
    // A changed data field may feed lookups and calculations, so they are redone before campoMudou
    // goes out. calculando_ stops the callback's own writes from starting this again.
    if (!calculado && !calculando_ && !calculados_.isEmpty())
        registroCarregado();
    if (!controlesDesabilitados_)
        emit campoMudou(indice);
}

void ConjuntoDados::registroCarregado()
{
    if (!calculados_.isEmpty()) {
        calculando_ = true;
        // Clears the flag even when a lookup or the callback throws; left set, it would let
        // calculated fields be written outside editing.
        struct Fim {
            bool& f;
            ~Fim() { f = false; }
        } fim{calculando_};
        for (const auto& p : pesquisas_) {
            const int alvo = quantidadeDados_ + p.indice;
            // Blanked first, so a closed source, a null key part or a search without a match
            // leaves no value from the previous record.
            registro_[alvo] = QVariant();
            if (!p.fonte || !p.fonte->ativo())
                continue;
            auto* t = qobject_cast<Tabela*>(p.fonte.data());
            if (!t)
                continue;
            QVariantList valores;
            bool algumNulo = false;
            for (const auto& k : p.chave) {
                valores << campo(k).valor();
                algumNulo = algumNulo || valores.last().isNull();
            }
            if (!algumNulo && t->localiza(p.chaveFonte.join(QLatin1Char(';')), valores))
                registro_[alvo] = t->campo(p.resultado).valor();
        }
        // Runs after the lookups, so the callback can use their results.
        if (aoCalcular)
            aoCalcular(*this);
    }
    if (!controlesDesabilitados_) {
        emit registroMudou();
        if (depoisDeRolar)
            depoisDeRolar(*this);
    }
}

void ConjuntoDados::habilitaControles()
{
    // Calls nest: after two disables, only the second enable notifies. Extra enables at zero do
    // nothing.
    if (controlesDesabilitados_ > 0 && --controlesDesabilitados_ == 0)
        emit registroMudou();
}

void ConjuntoDados::mudaEstado(Estado e)
{
    if (estado_ == e)
        return;
    estado_ = e;
    emit estadoMudou();
}

// The default is a read-only set; insere, grava and exclui come through here and fail with the
// same message, while cancela has nothing to undo.
void ConjuntoDados::edita()
{
    throw ErroBanco(QStringLiteral("%1: conjunto de dados somente para leitura.").arg(nomeTabela()));
}

void ConjuntoDados::insere()
{
    edita();
}

void ConjuntoDados::grava()
{
    edita();
}

void ConjuntoDados::cancela() {}

void ConjuntoDados::exclui()
{
    edita();
}

}  // namespace zenta
