/*
 * Gives a database table the behaviour of a record cursor, turning moves, key searches, filters,
 * master links and posts into SQL. Opening loads the layout, then builds the fields, the order and
 * the filter. Moves that leave the page in memory read into reserva_ through busca or
 * buscaSegmentos, and mostraPagina exchanges it with pagina_ and shows row pos_. What ties the
 * parts together is ordem_, the index fields followed by the key: a row's values in that order say
 * where the next page resumes. Moving during an edit posts it first, and posting, cancelling or
 * deleting releases the row lock.
 */
#include "data/Tabela.h"
#include "data/SqlLocal.h"

#include "data/Erros.h"
#include "data/FiltroCasa.h"

#include <QScopeGuard>
#include <QVarLengthArray>

#include <algorithm>
#include <functional>

namespace zenta {

namespace {
// Small first page: after a key search or a post a program mostly reads one record; walks double it.
constexpr int kPaginaInicial = 4;
// Upper limit of the doubling. After a start at 4, walking on asks for 8, 16, 32 and so on up to
// 1024 rows, so a long walk needs few queries and a page stays bounded.
constexpr int kPaginaMaxima = 1024;

QString junta(const QStringList& partes, const char* sep)
{
    return partes.join(QLatin1String(sep));
}
}  // namespace

Tabela::Tabela(QObject* pai) : ConjuntoDados(pai) {}

Tabela::Tabela(const QString& nomeTabela, QObject* pai) : ConjuntoDados(pai)
{
    defineNome(nomeTabela);
}

// Releases the lock of an edit left open, without posting it. An exception leaving a destructor
// would end the program, so a failing release is swallowed.
Tabela::~Tabela()
{
    try {
        if (!travaAtual_.isEmpty() && conexao_)
            conexao_->libera(fisico_, travaAtual_, this);
    } catch (...) {
    }
}

Conexao& Tabela::con()
{
    // A connection already held is kept, so later calls stay on it even when the active connection
    // changes; abre replaces it.
    if (conexao_)
        return *conexao_;
    conexao_ = conexaoAtiva();
    return *conexao_;
}

void Tabela::defineNome(const QString& nomeTabela)
{
    // The layout, the pages and a held lock belong to the old physical name, so the name can
    // change only while the table is closed.
    if (ativo())
        throw ErroBanco(QStringLiteral("Operação não permitida com a tabela %1 aberta.").arg(nome_));
    nome_ = nomeTabela;
    fisico_ = nomeFisico(nomeTabela);
    setObjectName(nomeTabela);
}

bool Tabela::existe()
{
    return conexaoAtiva()->tabelaExiste(fisico_);
}

void Tabela::cria()
{
    if (!layoutDeclarado_)
        throw ErroBanco(QStringLiteral("A tabela %1 não tem campos declarados.").arg(nome_));
    // Works on a copy, so the declared layout keeps its own name while the copy takes the physical
    // one.
    DefTabela def = *layoutDeclarado_;
    def.nome = fisico_;
    conexaoAtiva()->criaTabela(def);
}

void Tabela::esvazia()
{
    conexaoAtiva()->esvaziaTabela(fisico_);
    // The page in memory still holds the removed rows. Going to the first record reads again,
    // finds nothing and ends in semRegistro.
    if (ativo())
        primeiro();
}

void Tabela::apaga()
{
    // Closing first releases a held lock and drops the pages while the table still exists.
    fecha();
    conexaoAtiva()->apagaTabela(fisico_);
}

// Opens on the first record; on a table already open it does nothing, and the position is kept.
void Tabela::abre()
{
    if (ativo())
        return;
    conexao_ = conexaoAtiva();
    auto l = conexao_->layout(fisico_);
    if (!l) {
        // The connection is dropped again, so a failed opening does not leave the table tied to
        // it.
        conexao_.reset();
        throw ErroBanco(QStringLiteral("Tabela %1 não existe.").arg(nome_));
    }
    def_ = *l;
    try {
        criaCampos(def_.campos);
        // Holds the places of the key fields among the fields. It must be filled before
        // preparaOrdem, which appends them to the order, and bookmarks, identity conditions and
        // lock names are built from it too.
        indicesChave_.clear();
        for (const auto& k : def_.chave)
            indicesChave_ << procuraCampo(k)->indice();
        preparaOrdem();
        // Translation needs the layout, so a filter set while the table was closed is turned into
        // SQL here. With the filter off, filtro_ keeps its text and the SQL stays empty.
        filtroSql_ = filtrado_ ? [&] {
            auto f = traduzFiltro(filtro_, def_, *conexao_, filtroSemCaixa);
            return Sql{f.sql, f.valores};
        }()
                               : Sql{};
        // Master field i is paired with ordem_[i] by position. Two master fields over an index of
        // one field would pair the second with a key field appended to the order, so the opening
        // is refused.
        if (camposMestre_.size() > camposDoIndice_)
            throw ErroBanco(QStringLiteral("%1: o índice ativo não cobre os campos do mestre.").arg(nome_));
        colunasLeitura();  // fields asked for that the table does not have
    } catch (...) {
        conexao_.reset();
        throw;
    }
    // The state changes before the first read because vaiParaExtremo throws on a table that is not
    // active.
    mudaEstado(Estado::Navegando);
    primeiro();
}

void Tabela::fecha()
{
    if (!ativo())
        return;
    // The lock is given back without posting the edit, and a failed release does not stop the
    // closing.
    if (!travaAtual_.isEmpty()) {
        try {
            conexao_->libera(fisico_, travaAtual_, this);
        } catch (...) {
        }
        travaAtual_.clear();
    }
    pagina_ = PaginaBruta();
    reserva_ = PaginaBruta();
    pos_ = -1;
    // The column list depends on the layout and the order, so the next opening must build it
    // again.
    select_.clear();
    lidos_.clear();
    lidosSelect_.clear();
    ConjuntoDados::fecha();
}

// ---- index and ordering ------------------------------------------------------------------------

void Tabela::defineIndice(const QString& nomeIndice)
{
    // The same index keeps page and position. Explicit index fields take precedence over the name,
    // so when they are set the switch must go on even if the name is equal.
    if (camposIndiceExplicitos_.isEmpty() && indice_.compare(nomeIndice, Qt::CaseInsensitive) == 0)
        return;
    if (!ativo()) {
        indice_ = nomeIndice;
        camposIndiceExplicitos_.clear();
        return;
    }
    if (editando())
        grava();
    // The bookmark is taken after the post, so it names the record as stored, and before the order
    // changes.
    const QVariantList m = marcador();
    const QString antigo = indice_;
    const QStringList antigosCampos = camposIndiceExplicitos_;
    indice_ = nomeIndice;
    camposIndiceExplicitos_.clear();
    // An unknown index makes preparaOrdem throw. The old names are put back and the order rebuilt,
    // so the cursor goes on with the index it had.
    try {
        preparaOrdem();
    } catch (...) {
        indice_ = antigo;
        camposIndiceExplicitos_ = antigosCampos;
        preparaOrdem();
        throw;
    }
    // The same record stays current under the new order. If it can no longer be reached, the
    // cursor starts from the first one.
    if (m.isEmpty() || !vaiParaMarcador(m))
        primeiro();
}

void Tabela::defineCamposIndice(const QString& campos)
{
    // Empty parts are dropped: "A;;B" gives A and B. An empty text gives no fields, and as the
    // index name is cleared too, the order falls back to the primary key.
    const QStringList lista = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!ativo()) {
        camposIndiceExplicitos_ = lista;
        indice_.clear();
        return;
    }
    if (editando())
        grava();
    const QVariantList m = marcador();
    camposIndiceExplicitos_ = lista;
    indice_.clear();
    preparaOrdem();
    if (m.isEmpty() || !vaiParaMarcador(m))
        primeiro();
}

QStringList Tabela::camposIndice() const
{
    // Precedence is the same as in preparaOrdem: explicit fields, then the primary key when no
    // index is named, then the named index. An unknown name gives an empty list here, not an
    // error.
    if (!camposIndiceExplicitos_.isEmpty())
        return camposIndiceExplicitos_;
    if (indice_.isEmpty())
        return def_.chave;
    const DefIndice* i = def_.indice(indice_);
    return i ? i->campos : QStringList();
}

// Builds the order from the index fields plus the key fields they lack, so that rows with equal
// index values still have a fixed sequence. An index on Nome with the key Filial, Codigo gives
// Nome, Filial, Codigo and camposDoIndice_ 1. The list is built apart and assigned at the end, so
// a throw leaves the former order standing.
void Tabela::preparaOrdem()
{
    select_.clear();  // a projected walk reads the index fields too
    QStringList campos;
    bool semCaixa = false;
    if (!camposIndiceExplicitos_.isEmpty()) {
        campos = camposIndiceExplicitos_;
        // Explicit fields take the case rule of an index with the same fields in the same
        // sequence; without such an index they are compared with case.
        for (const auto& i : def_.indices)
            if (i.campos.join(QLatin1Char(';')).compare(campos.join(QLatin1Char(';')), Qt::CaseInsensitive) == 0)
                semCaixa = i.semCaixa;
    } else if (indice_.isEmpty()) {
        campos = def_.chave;
    } else {
        const DefIndice* i = def_.indice(indice_);
        if (!i)
            throw ErroBanco(QStringLiteral("Índice %1 não encontrado na tabela %2.").arg(indice_, nome_));
        campos = i->campos;
        semCaixa = i->semCaixa;
    }
    Conexao& c = con();
    QList<ColunaOrdem> ordem;
    auto contem = [&](int indice) {
        return std::any_of(ordem.begin(), ordem.end(), [&](const ColunaOrdem& o) { return o.indice == indice; });
    };
    for (const auto& nome : campos) {
        Campo* f = procuraCampo(nome);
        if (!f || f->calculado())
            throw ErroBanco(QStringLiteral("Campo %1 do índice não existe na tabela %2.").arg(nome, nome_));
        // A field repeated in the list is taken once, and case is ignored for text columns only,
        // whatever the index says.
        if (!contem(f->indice()))
            ordem << ColunaOrdem{c.ident(f->nome()), f->indice(), semCaixa && tipoTexto(f->tipo())};
    }
    // Counted before the key fields are appended, because key searches and master links may use
    // only the index's own fields.
    camposDoIndice_ = int(ordem.size());
    for (int k : indicesChave_)
        if (!contem(k))
            ordem << ColunaOrdem{c.ident(campo(k).nome()), k, false};
    // Without a key, the row column tells rows apart. Index -1 marks it, and its value is read
    // from the slot just after the data fields.
    if (def_.chave.isEmpty())
        ordem << ColunaOrdem{c.colunaLinha(), -1, false};
    ordem_ = ordem;
}

// ---- SQL building ------------------------------------------------------------------------------

QString Tabela::colunasSelect() const
{
    QStringList cols;
    // Result column i is field i, and the row column, if there is one, comes last. leLinha,
    // ordemDe and chaveDe rely on these places.
    for (int i = 0; i < quantidadeDados_; ++i)
        cols << conexao_->ident(campos_[size_t(i)]->nome());
    if (def_.chave.isEmpty())
        cols << conexao_->colunaLinha();
    return junta(cols, ", ");
}

// What a walk reads: every column, or the fields a batch job asked for and those the walk
// itself needs (the index and the key).
const QString& Tabela::colunasLeitura() const
{
    // The text is kept between fetches; preparaOrdem and fecha clear it.
    if (!select_.isEmpty())
        return select_;
    destinos_.clear();
    lidosSelect_.clear();
    // With no list of fields, destinos_ and lidosSelect_ stay empty, which tells busca that the
    // columns arrive in their own places.
    if (camposLidos_.isEmpty()) {
        select_ = colunasSelect();
        colunasLidas_ = colunasBrutas();
        return select_;
    }
    lidosSelect_.fill(false, quantidadeDados_);
    for (const QString& nome : camposLidos_) {
        const Campo* c = const_cast<Tabela*>(this)->procuraCampo(nome);
        if (!c || c->indice() >= quantidadeDados_)
            throw ErroBanco(QStringLiteral("Campo %1 não existe na tabela %2.").arg(nome, nome_));
        lidosSelect_[c->indice()] = true;
    }
    // The order fields are read even if nobody asked for them, since the next page starts from
    // their values; the key below serves the bookmarks.
    for (const auto& o : ordem_)
        if (o.indice >= 0)
            lidosSelect_[o.indice] = true;
    for (int k : indicesChave_)
        lidosSelect_[k] = true;
    QStringList cols;
    for (int i = 0; i < quantidadeDados_; ++i)
        if (lidosSelect_[i]) {
            cols << conexao_->ident(campos_[size_t(i)]->nome());
            // Maps result columns to field places: when fields 0, 3 and 5 are read, result column
            // 1 goes to slot 3. Code that looks up a value by field index thus works on projected
            // pages too.
            destinos_ << i;
        }
    if (def_.chave.isEmpty()) {
        cols << conexao_->colunaLinha();
        destinos_ << quantidadeDados_;
    }
    colunasLidas_ = int(destinos_.size());
    select_ = junta(cols, ", ");
    return select_;
}

void Tabela::defineCamposLidos(const QString& campos)
{
    // The page and the column text in use were built for the former list, so it can change only
    // while closed. The names are checked at opening, in colunasLeitura.
    if (ativo())
        throw ErroBanco(QStringLiteral("Operação não permitida com a tabela %1 aberta.").arg(nome_));
    camposLidos_ = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& c : camposLidos_)
        c = c.trimmed();
}

void Tabela::exigeLinhaCompleta() const
{
    // Posting writes the whole set of data columns, so edita, insere and exclui refuse a cursor
    // opened for chosen fields. A list that happens to name every column is refused as well.
    if (!camposLidos_.isEmpty())
        throw ErroBanco(QStringLiteral("A tabela %1 foi aberta para ler só os campos %2.")
                            .arg(nome_, camposLidos_.join(QLatin1Char(';'))));
}

Tabela::Sql Tabela::condicoesBase()
{
    // Collects the conditions shared by the reads of this cursor: the filter first, then the
    // master range. Markers are positional, so texts and values must be added in the same
    // sequence.
    Sql r;
    QStringList partes;
    if (filtrado_ && !filtroSql_.texto.isEmpty()) {
        partes << QLatin1Char('(') + filtroSql_.texto + QLatin1Char(')');
        r.valores << filtroSql_.valores;
    }
    if (mestre_ && !camposMestre_.isEmpty()) {
        // A master being inserted has its new record as the current one.
        if (!mestre_->ativo() || (mestre_->vazio() && mestre_->estado() != Estado::Inserindo)) {
            // Without a master record there are no detail rows; a condition that is always false
            // makes the query return none.
            partes << QStringLiteral("1 = 0");
        } else {
            for (int i = 0; i < camposMestre_.size(); ++i) {
                const ColunaOrdem& o = ordem_[i];
                const Campo& f = campo(o.indice);
                // The master's value is first brought to the detail field's type and then to its
                // stored form. A blank for a text key field becomes empty text, as posting stores
                // it; otherwise such rows would not be found.
                const QVariant v = valorDeBusca(o.indice, paraArmazenar(f.normaliza(mestre_->campo(camposMestre_[i]).valor()), f.tipo()));
                // In SQL, "= NULL" matches no row, so a blank uses IS NULL and adds no value to
                // bind.
                if (v.isNull()) {
                    partes << o.sql + QLatin1String(" IS NULL");
                } else {
                    partes << conexao_->expressaoOrdem(o.sql, o.semCaixa) + QLatin1String(" = ")
                                  + conexao_->valorOrdem(QStringLiteral("?"), o.semCaixa);
                    r.valores << v;
                }
            }
        }
    }
    r.texto = junta(partes, " AND ");
    return r;
}

// Turns a position in the order into one or more conditions, to be run in sequence. The fixed
// columns are skipped only when cols is ordem_ itself, compared by address, so the shortened copy
// made by posicionaEm starts at column 0. At least one column is left to compare: two master
// fields over two order columns give fixas 1.
QList<Tabela::Sql> Tabela::segmentos(const QList<ColunaOrdem>& cols, const QVariantList& vals, DirecaoOrdem d) const
{
    // A filter's conditions may fix columns of the comparison; where the planner then scans,
    // the comparison is split into one index range per column instead.
    const bool linhaInteira = conexao_->comparaLinhaSobRestricao() || !filtrado_ || filtroSql_.texto.isEmpty();
    // The columns a master range fixes are equal in every row it gives: comparing starts after them.
    const int fixas = mestre_ && &cols == &ordem_ ? std::min(int(camposMestre_.size()), int(cols.size()) - 1) : 0;
    QList<ColunaOrdemSql> colunas;
    for (const auto& c : cols)
        colunas.append({c.sql, c.semCaixa});
    QList<Sql> r;
    for (auto& s : segmentosOrdem(*conexao_, colunas, vals, d, linhaInteira, fixas))
        r.append({std::move(s.texto), std::move(s.valores)});
    return r;
}

// Expects a statement that selects colunasSelect, where column i belongs in slot i; a projected
// statement would put values in wrong slots.
Tabela::Linha Tabela::leLinha(Comando& cmd) const
{
    const int n = colunasBrutas();
    Linha l;
    l.brutos.reserve(n);
    for (int i = 0; i < n; ++i)
        l.brutos.append(cmd.valor(i));
    return l;
}

// Converts the stored values into field values and leaves out the row column.
QVector<QVariant> Tabela::valoresDe(const Linha& l) const
{
    QVector<QVariant> v(quantidadeDados_);
    for (int i = 0; i < quantidadeDados_; ++i)
        v[i] = doArmazenado(l.brutos[i], campos_[size_t(i)]->tipo());
    return v;
}

QVariantList Tabela::ordemDe(const Linha& l) const
{
    QVariantList r;
    r.reserve(ordem_.size());
    // value() yields a null for a missing slot, so the empty row that linhaAtual returns when
    // there is no record does not read out of bounds.
    for (const auto& o : ordem_)
        r << l.brutos.value(o.indice < 0 ? quantidadeDados_ : o.indice);
    return r;
}

// Bookmarks, UPDATE and DELETE conditions and lock names come from this one list, so they agree on
// what identifies a record.
QVariantList Tabela::chaveDe(const Linha& l) const
{
    if (def_.chave.isEmpty())
        return {l.brutos.value(quantidadeDados_)};
    QVariantList r;
    r.reserve(indicesChave_.size());
    for (int k : indicesChave_)
        r << l.brutos.value(k);
    return r;
}

// Rows are added to destino, not put in place of the old ones; buscaSegmentos relies on this to
// gather several segments in one page. A descending read delivers the last row first.
void Tabela::busca(const Sql& extra, bool descendente, int limite, PaginaBruta& destino)
{
    const Sql base = condicoesBase();
    QStringList conds;
    if (!base.texto.isEmpty())
        conds << base.texto;
    if (!extra.texto.isEmpty())
        conds << extra.texto;
    QStringList ordem;
    for (const auto& o : ordem_)
        ordem << conexao_->expressaoOrdem(o.sql, o.semCaixa) + conexao_->direcaoOrdem(descendente);
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT ?")
                            .arg(colunasLeitura(), conexao_->tabelaSql(fisico_),
                                 conds.isEmpty() ? QString() : QLatin1String(" WHERE ") + junta(conds, " AND "),
                                 junta(ordem, ", "));
    Comando& cmd = conexao_->comandoEmCache(sql);
    // The values follow the markers in the text: base conditions, extra condition, limit. Binding
    // the limit keeps the text equal for different page sizes, so the cached statement can serve
    // them.
    cmd.ligaTodos(base.valores + extra.valores + QVariantList{qint64(limite)});
    // Walking big tables spends its time here: values stay as stored until a field is read.
    const int n = colunasLidas_;
    // A null pointer means that result columns and slots coincide; otherwise destinos_ says where
    // each value goes.
    const int* destinos = destinos_.isEmpty() ? nullptr : destinos_.constData();
    destino.reserva(destino.linhas() + limite);
    while (cmd.proximo())
        cmd.leLinha(destino, n, destinos);
    cmd.reinicia();
    // The fields a record read this way holds; until a fetch succeeds the old page keeps its own.
    lidos_ = lidosSelect_;
}

void Tabela::buscaSegmentos(const QList<Sql>& segs, bool descendente, int limite, PaginaBruta& destino)
{
    destino.limpa(colunasBrutas());
    for (const auto& s : segs) {
        // The segments are run in walking order, and each asks just for what is still lacking:
        // with a limit of 8 and 3 rows from the first, the second is asked for 5.
        if (destino.linhas() >= limite)
            break;
        busca(s, descendente, limite - destino.linhas(), destino);
    }
}

// ---- navigation --------------------------------------------------------------------------------

void Tabela::mostraPagina(PaginaBruta& pagina, int pos, bool descendente)
{
    // A backward read arrives with the nearest row first, while pagina_ is kept in ascending
    // order. The page is turned round and the position mirrored: pos 0 of 8 rows becomes 7.
    if (descendente) {
        pagina.inverte();
        pos = pagina.linhas() - 1 - pos;
    }
    // The new page takes effect only here, after the fetch has succeeded, so a failing query
    // leaves the current record as it was.
    pagina_.troca(pagina);
    pos_ = pos;
    vazio_ = false;
    fim_ = inicio_ = false;
    mostraLinhaAtual();
}

void Tabela::mostraLinhaAtual()
{
    defineBrutos(&pagina_, pos_);
    registroCarregado();
}

void Tabela::semRegistro()
{
    // An empty cursor is at both ends at once, so a loop testing either end stops immediately.
    // With pos_ at -1, linhaAtual returns an empty row.
    pagina_.limpa(colunasBrutas());
    pos_ = -1;
    limpaRegistro();
    vazio_ = fim_ = inicio_ = true;
    registroCarregado();
}

Tabela::Linha Tabela::linhaAtual() const
{
    if (pos_ < 0 || pos_ >= pagina_.linhas())
        return {};
    return {pagina_.linha(pos_)};
}

// First or last record of the active index.
void Tabela::vaiParaExtremo(bool ultimo)
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A tabela %1 não está aberta.").arg(nome_));
    if (editando())
        grava();
    tamanhoPagina_ = kPaginaInicial;
    reserva_.limpa(colunasBrutas());
    // The last record is the first row of a descending read, so ultimo serves as the direction.
    busca({}, ultimo, tamanhoPagina_, reserva_);
    if (reserva_.vazia()) {
        semRegistro();
        return;
    }
    // mostraPagina clears both end flags, so the flag of the extreme reached must be set after it.
    mostraPagina(reserva_, 0, ultimo);
    (ultimo ? fim_ : inicio_) = true;
}

void Tabela::primeiro()
{
    vaiParaExtremo(false);
}

void Tabela::ultimo()
{
    vaiParaExtremo(true);
}

void Tabela::proximo()
{
    // A closed or empty table reports the end and does not throw, which lets a loop over it
    // finish.
    if (!ativo() || vazio_) {
        fim_ = true;
        return;
    }
    // Posting puts the cursor on the posted record in its order, so the step below starts from
    // there and not from the place held before the edit.
    if (editando())
        grava();
    // Within the page a move costs no query; a fetch happens when the last row held is passed.
    if (pos_ + 1 < pagina_.linhas()) {
        ++pos_;
        inicio_ = false;
        mostraLinhaAtual();
        return;
    }
    tamanhoPagina_ = std::min(tamanhoPagina_ * 2, kPaginaMaxima);
    // The next page is found by comparing order values, not by counting rows, so the walk goes on
    // correctly even if the current row was deleted meanwhile.
    buscaSegmentos(segmentos(ordem_, ordemDe(linhaAtual()), DirecaoOrdem::Apos), false, tamanhoPagina_, reserva_);
    // Nothing follows: the last record stays current and just fim_ changes.
    if (reserva_.vazia()) {
        fim_ = true;
        return;
    }
    mostraPagina(reserva_, 0, false);
}

void Tabela::anterior()
{
    if (!ativo() || vazio_) {
        inicio_ = true;
        return;
    }
    if (editando())
        grava();
    if (pos_ > 0) {
        --pos_;
        fim_ = false;
        mostraLinhaAtual();
        return;
    }
    tamanhoPagina_ = std::min(tamanhoPagina_ * 2, kPaginaMaxima);
    // Reads downwards from the current record, here the first row held, so the limit keeps the
    // nearest rows. mostraPagina turns the page round, and the nearest row becomes its last.
    buscaSegmentos(segmentos(ordem_, ordemDe(linhaAtual()), DirecaoOrdem::Antes), true, tamanhoPagina_, reserva_);
    if (reserva_.vazia()) {
        inicio_ = true;
        return;
    }
    mostraPagina(reserva_, 0, true);
}

void Tabela::posicionaEm(const QVariantList& chaveOrdem)
{
    tamanhoPagina_ = kPaginaInicial;
    // Fewer values than order columns are accepted: the comparison then uses the leading columns
    // alone.
    QList<ColunaOrdem> cols = ordem_.mid(0, chaveOrdem.size());
    buscaSegmentos(segmentos(cols, chaveOrdem, DirecaoOrdem::ApartirDe), false, tamanhoPagina_, reserva_);
    // No row stands at or after the position, so the cursor takes the last record, or becomes
    // empty if there is none.
    if (reserva_.vazia()) {
        ultimo();
        return;
    }
    mostraPagina(reserva_, 0, false);
}

void Tabela::atualiza()
{
    // A refresh would lose what is being typed, so an open edit is left alone.
    if (!ativo() || editando())
        return;
    if (vazio_) {
        primeiro();
        return;
    }
    // If the current record is gone, the one that follows it in the order becomes current, or the
    // last one.
    posicionaEm(ordemDe(linhaAtual()));
}

qint64 Tabela::contaRegistros()
{
    // Counts what the cursor would walk, filter and master range included. On a closed table
    // sqlContagem throws before conexao_ is used.
    const SqlGrade contagem = sqlContagem();
    return conexao_->valorUnico(contagem.texto, contagem.valores).toLongLong();
}

void Tabela::leBloco(Ancora ancora, const QVariantList& ordem, int limite, PaginaBruta& pagina)
{
    // The cursor's own record keeps the fields it was read with.
    const QVector<bool> lidos = lidos_;
    // The rows go to the caller's page, and the cursor does not move. Fim and Antes read backwards
    // and the page is not turned round here, so its row 0 is the last record, or the one just
    // before the given position.
    switch (ancora) {
    case Ancora::Inicio:
    case Ancora::Fim:
        busca({}, ancora == Ancora::Fim, limite, pagina);
        break;
    case Ancora::Apos:
        buscaSegmentos(segmentos(ordem_, ordem, DirecaoOrdem::Apos), false, limite, pagina);
        break;
    case Ancora::ApartirDe:
        buscaSegmentos(segmentos(ordem_, ordem, DirecaoOrdem::ApartirDe), false, limite, pagina);
        break;
    case Ancora::Antes:
        buscaSegmentos(segmentos(ordem_, ordem, DirecaoOrdem::Antes), true, limite, pagina);
        break;
    }
    lidos_ = lidos;
}

QVariantList Tabela::ordemNaPagina(const PaginaBruta& pagina, int linha) const
{
    // Gives a page row's position in the form leBloco takes, so a block can be continued from its
    // edge row.
    QVariantList o;
    o.reserve(ordem_.size());
    for (const auto& c : ordem_)
        o << pagina.valor(linha, c.indice < 0 ? quantidadeDados_ : c.indice);
    return o;
}

QList<QVector<QVariant>> Tabela::procuraLinhas(const QString& nomeCampo, const QVariant& valor, int n)
{
    QList<QVector<QVariant>> r;
    const Campo& f = campo(nomeCampo);
    const QVariant armazenado = paraArmazenar(f.normaliza(valor), f.tipo());
    // A blank value finds nothing here, whereas localiza searches for blanks with IS NULL.
    if (!ativo() || n <= 0 || armazenado.isNull())
        return r;
    Sql base = condicoesBase();
    const QString condicao = conexao_->ident(f.nome()) + QLatin1String(" = ?");
    // Selects the full columns even on a projected cursor, because valoresDe needs each data
    // column. There is no ORDER BY: when more than n rows match, the database decides which ones
    // come.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT ?")
                            .arg(colunasSelect(), conexao_->tabelaSql(fisico_),
                                 base.texto.isEmpty() ? condicao : base.texto + QLatin1String(" AND ") + condicao);
    Comando& cmd = conexao_->comandoEmCache(sql);
    cmd.ligaTodos(base.valores + QVariantList{armazenado, qint64(n)});
    while (cmd.proximo()) {
        r.append(valoresDe(leLinha(cmd)));
    }
    cmd.reinicia();
    return r;
}

namespace {

QString colunasDaOrdem(const QStringList& colunas)
{
    return colunas.join(QStringLiteral(", "));
}

}  // namespace

// Gives the order values of the row at a zero-based position counted from either end; 0 with doFim
// is the last row. A position past the end gives an empty list. leBloco can then read from there
// with ApartirDe.
QVariantList Tabela::ordemNaPosicao(qint64 posicao, bool doFim)
{
    QVariantList r;
    if (!ativo() || posicao < 0)
        return r;
    const Sql base = condicoesBase();
    QStringList colunas, ordem;
    for (const auto& o : ordem_) {
        colunas << o.sql;
        ordem << conexao_->expressaoOrdem(o.sql, o.semCaixa) + conexao_->direcaoOrdem(doFim);
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT 1 OFFSET ?")
                            .arg(colunasDaOrdem(colunas), conexao_->tabelaSql(fisico_),
                                 base.texto.isEmpty() ? QString() : QLatin1String(" WHERE ") + base.texto,
                                 junta(ordem, ", "));
    Comando& cmd = conexao_->comandoEmCache(sql);
    cmd.ligaTodos(base.valores + QVariantList{posicao});
    if (cmd.proximo())
        for (int i = 0; i < ordem_.size(); ++i)
            r << cmd.valor(i);
    cmd.reinicia();
    return r;
}

Tabela::SqlGrade Tabela::sqlContagem()
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A tabela %1 não está aberta.").arg(nome_));
    const Sql base = condicoesBase();
    return {QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(
                conexao_->tabelaSql(fisico_),
                base.texto.isEmpty() ? QString() : QLatin1String(" WHERE ") + base.texto),
            base.valores};
}

// Builds a query that numbers the rows from 0 in index order and keeps one in passo: with 100,
// rows 0, 100 and 200. The aliases o0, o1 and so on let the outer query name the columns without
// quoting the table's own names.
Tabela::SqlGrade Tabela::sqlAmostraOrdem(int passo)
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A tabela %1 não está aberta.").arg(nome_));
    const Sql base = condicoesBase();
    QStringList colunas, apelidos, ordem;
    for (int i = 0; i < ordem_.size(); ++i) {
        const auto& o = ordem_[i];
        const QString apelido = QStringLiteral("o%1").arg(i);
        colunas << o.sql + QLatin1String(" AS ") + apelido;
        apelidos << apelido;
        ordem << conexao_->expressaoOrdem(o.sql, o.semCaixa) + conexao_->direcaoOrdem(false);
    }
    const QString sql =
        QStringLiteral("SELECT n, %1 FROM (SELECT ROW_NUMBER() OVER (ORDER BY %2) - 1 AS n, %3 FROM %4%5) amostra "
                       "WHERE n % ? = 0 ORDER BY n")
            .arg(colunasDaOrdem(apelidos), junta(ordem, ", "), colunasDaOrdem(colunas), conexao_->tabelaSql(fisico_),
                 base.texto.isEmpty() ? QString() : QLatin1String(" WHERE ") + base.texto);
    // The filter and master markers stand in the inner query, before the one for passo. A step
    // below 1 counts as 1, since a remainder by zero is undefined.
    return {sql, base.valores + QVariantList{qint64(std::max(1, passo))}};
}

// ---- bookmarks, key search, locate -------------------------------------------------------------

QVariantList Tabela::marcador() const
{
    // An empty list means no bookmark, and vaiParaMarcador answers false to it.
    if (!ativo() || vazio_)
        return {};
    return chaveDe(linhaAtual());
}

Tabela::Sql Tabela::condicaoIdentidade(const QVariantList& chave) const
{
    Sql r;
    // Without a key, the row column identifies the record. With one, key values are compared
    // exactly as stored, without case folding, and a null part becomes IS NULL because "=" would
    // not match it.
    if (def_.chave.isEmpty()) {
        r.texto = conexao_->colunaLinha() + QLatin1String(" = ?");
        r.valores << chave.value(0);
        return r;
    }
    QStringList partes;
    for (int i = 0; i < indicesChave_.size(); ++i) {
        const QString col = conexao_->ident(campos_[size_t(indicesChave_[i])]->nome());
        if (chave.value(i).isNull()) {
            partes << col + QLatin1String(" IS NULL");
        } else {
            partes << col + QLatin1String(" = ?");
            r.valores << chave.value(i);
        }
    }
    r.texto = junta(partes, " AND ");
    return r;
}

std::optional<Tabela::Linha> Tabela::releLinha(const QVariantList& chave)
{
    // Looks by identity alone, without filter or master range, so it can find a record that the
    // cursor itself would not show.
    const Sql id = condicaoIdentidade(chave);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(colunasSelect(), conexao_->tabelaSql(fisico_), id.texto);
    Comando& cmd = conexao_->comandoEmCache(sql);
    cmd.ligaTodos(id.valores);
    std::optional<Linha> r;
    if (cmd.proximo())
        r = leLinha(cmd);
    cmd.reinicia();
    return r;
}

bool Tabela::vaiParaMarcador(const QVariantList& marcador)
{
    if (!ativo() || marcador.isEmpty())
        return false;
    auto l = releLinha(marcador);
    if (!l)
        return false;
    posicionaEm(ordemDe(*l));
    // A record outside the filter or master range makes posicionaEm stop at a neighbour, so the
    // keys are compared. The cursor has already moved when this gives false.
    return !vazio_ && chaveDe(linhaAtual()) == chaveDe(*l);
}

void Tabela::entraModoChave()
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A tabela %1 não está aberta.").arg(nome_));
    if (editando())
        grava();
    // Starts a blank search key with one slot per field. In this state, values given to fields go
    // here and leave the record alone, which buscaComValores depends on.
    chaveBusca_ = QVector<QVariant>(int(campos_.size()));
    mudaEstado(Estado::ModoChave);
}

namespace {
int quantosCampos(int explicito, int noIndice, const std::function<bool(int)>& preenchido)
{
    // An explicit count wins, limited to the index's fields. Otherwise leading filled fields count
    // up to the first blank: with the first and third filled, the result is 1.
    if (explicito > 0)
        return std::min(explicito, noIndice);
    int k = 0;
    while (k < noIndice && preenchido(k))
        ++k;
    return k;
}
}  // namespace

bool Tabela::vaiParaChave()
{
    if (estado_ != Estado::ModoChave)
        throw ErroBanco(QStringLiteral("%1: a tabela não está em modo de busca por chave.").arg(nome_));
    // Key mode ends whatever the outcome. When no row is found, the page is untouched and the
    // former record stays current.
    mudaEstado(Estado::Navegando);
    const int k = quantosCampos(camposChave, camposDoIndice_,
                                [&](int i) { return !chaveBusca_[ordem_[i].indice].isNull(); });
    Sql cond;
    QStringList partes;
    for (int i = 0; i < k; ++i) {
        const ColunaOrdem& o = ordem_[i];
        const QVariant v = valorDeBusca(o.indice, paraArmazenar(chaveBusca_[o.indice], campo(o.indice).tipo()));
        // A blank can be reached here when camposChave counts it explicitly; it then searches for
        // rows where the field is null.
        if (v.isNull()) {
            partes << o.sql + QLatin1String(" IS NULL");
        } else {
            partes << conexao_->expressaoOrdem(o.sql, o.semCaixa) + QLatin1String(" = ")
                          + conexao_->valorOrdem(QStringLiteral("?"), o.semCaixa);
            cond.valores << v;
        }
    }
    cond.texto = junta(partes, " AND ");
    tamanhoPagina_ = kPaginaInicial;
    reserva_.limpa(colunasBrutas());
    // The page holds just rows with this key. Moving on still goes past them, because proximo
    // resumes from the order values and not from this condition.
    busca(cond, false, tamanhoPagina_, reserva_);
    if (reserva_.vazia())
        return false;
    mostraPagina(reserva_, 0, false);
    return true;
}

void Tabela::vaiParaMaisProxima()
{
    if (estado_ != Estado::ModoChave)
        throw ErroBanco(QStringLiteral("%1: a tabela não está em modo de busca por chave.").arg(nome_));
    mudaEstado(Estado::Navegando);
    const int k = quantosCampos(camposChave, camposDoIndice_,
                                [&](int i) { return !chaveBusca_[ordem_[i].indice].isNull(); });
    QVariantList vals;
    for (int i = 0; i < k; ++i)
        vals << valorDeBusca(ordem_[i].indice, paraArmazenar(chaveBusca_[ordem_[i].indice], campo(ordem_[i].indice).tipo()));
    // With no value there is no position to compare, so the first record is the nearest.
    if (k == 0) {
        primeiro();
        return;
    }
    posicionaEm(vals);
}

// The given values are the leading key fields, for this one search.
void Tabela::buscaComValores(const QVariantList& valores, const std::function<void()>& busca)
{
    entraModoChave();
    // Values beyond the index's own fields are ignored.
    for (int i = 0; i < valores.size() && i < camposDoIndice_; ++i)
        campo(ordem_[i].indice).define(valores[i]);
    // The program's own camposChave is put back even if the search throws.
    const auto restaura = qScopeGuard([this, antes = camposChave] { camposChave = antes; });
    camposChave = int(valores.size());
    busca();
}

bool Tabela::procuraChave(const QVariantList& valores)
{
    bool achou = false;
    buscaComValores(valores, [&] { achou = vaiParaChave(); });
    return achou;
}

void Tabela::procuraMaisProxima(const QVariantList& valores)
{
    buscaComValores(valores, [this] { vaiParaMaisProxima(); });
}

bool Tabela::localiza(const QString& campos, const QVariantList& valores, bool semCaixa, bool parcial)
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A tabela %1 não está aberta.").arg(nome_));
    if (editando())
        grava();
    const QStringList nomes = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    Sql cond;
    QStringList partes;
    // Works on any data fields, with no index required. A value missing from the list reads as
    // null and so searches for a blank.
    for (int i = 0; i < nomes.size(); ++i) {
        const Campo& f = campo(nomes[i]);
        const QString col = conexao_->ident(f.nome());
        const QVariant v = valorDeBusca(f.indice(), paraArmazenar(f.normaliza(valores.value(i)), f.tipo()));
        const bool texto = tipoTexto(f.tipo());
        if (v.isNull()) {
            partes << col + QLatin1String(" IS NULL");
        } else if (parcial && texto) {
            // Wildcards inside the value are escaped so that they match themselves, and the one
            // added at the end makes it a prefix search: "AB" becomes "AB%".
            const QString prefixo = escapaLike(v.toString());
            partes << conexao_->expressaoOrdem(col, semCaixa) + QLatin1String(" LIKE ")
                          + conexao_->valorOrdem(QStringLiteral("?"), semCaixa) + QLatin1String(" ESCAPE '\\'");
            cond.valores << prefixo + QLatin1Char('%');
        } else {
            partes << conexao_->expressaoOrdem(col, semCaixa && texto) + QLatin1String(" = ")
                          + conexao_->valorOrdem(QStringLiteral("?"), semCaixa && texto);
            cond.valores << v;
        }
    }
    cond.texto = junta(partes, " AND ");
    reserva_.limpa(colunasBrutas());
    // One row is enough: the first match in the active order. If there is none, the cursor stays
    // where it was.
    busca(cond, false, 1, reserva_);
    if (reserva_.vazia())
        return false;
    // Positions again by the order values, so the page shown holds the records that follow in the
    // table and not just the match.
    posicionaEm(ordemDe({reserva_.linha(0)}));
    return true;
}

// ---- filter and master/detail ------------------------------------------------------------------

void Tabela::defineFiltro(const QString& filtro)
{
    filtro_ = filtro;
    // With the table closed or the filter off the text is just stored; abre or defineFiltrado
    // translates it later.
    if (ativo() && filtrado_) {
        auto f = traduzFiltro(filtro_, def_, *conexao_, filtroSemCaixa);
        filtroSql_ = {f.sql, f.valores};
        primeiro();
    }
}

void Tabela::defineFiltrado(bool filtrado)
{
    if (filtrado_ == filtrado)
        return;
    // The translation comes before the flag changes, so a filter that cannot be translated leaves
    // the cursor unfiltered and in place.
    if (ativo() && filtrado) {
        auto f = traduzFiltro(filtro_, def_, *conexao_, filtroSemCaixa);
        filtroSql_ = {f.sql, f.valores};
    }
    filtrado_ = filtrado;
    if (ativo())
        primeiro();
}

void Tabela::defineMestre(ConjuntoDados* mestre, const QString& camposMestre)
{
    // The former link must be cut, or the old master would go on moving this table.
    if (ligacaoMestre_)
        disconnect(ligacaoMestre_);
    mestre_ = mestre;
    // The names pair with the active index by position: "Filial;Codigo" needs an index that starts
    // with the matching two fields. With a null master, condicoesBase ignores the list.
    camposMestre_ = camposMestre.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (mestre)
        ligacaoMestre_ = connect(mestre, &ConjuntoDados::registroMudou, this, &Tabela::sincronizaMestre);
    if (ativo())
        primeiro();
}

void Tabela::sincronizaMestre()
{
    // A search key being filled in is not disturbed by the master's moves.
    if (!ativo() || estado_ == Estado::ModoChave)
        return;
    // An edit open in the detail is posted by this call before the detail moves to the new
    // master's rows.
    primeiro();
    emit linhasMudaram();
}

// ---- editing -----------------------------------------------------------------------------------

QString Tabela::chaveTrava(const Linha& l) const
{
    return Conexao::chaveTrava(chaveDe(l));
}

void Tabela::edita()
{
    if (estado_ == Estado::Editando || estado_ == Estado::Inserindo)
        return;
    if (!ativo())
        throw ErroBanco(QStringLiteral("A tabela %1 não está aberta.").arg(nome_));
    if (vazio_)
        throw ErroBanco(QStringLiteral("Não é possível alterar: a tabela %1 está vazia.").arg(nome_));
    exigeLinhaCompleta();
    // The lock comes before the second read. A row read earlier could have been changed by another
    // user by the time the lock is granted.
    const QString chave = chaveTrava(linhaAtual());
    if (!conexao_->trava(fisico_, chave, this))
        throw ErroRegistroBloqueado();
    std::optional<Linha> atual;
    try {
        atual = releLinha(chaveDe(linhaAtual()));
    } catch (...) {
        // travaAtual_ is not set yet, so cancela and fecha would not know of this lock; the
        // failing paths have to release it themselves.
        conexao_->libera(fisico_, chave, this);
        throw;
    }
    if (!atual) {
        conexao_->libera(fisico_, chave, this);
        throw ErroBanco(QStringLiteral("O registro foi excluído por outro usuário."));
    }
    travaAtual_ = chave;
    pagina_.substitui(pos_, atual->brutos);
    // The row as read under the lock. cancela puts it back, and posting or deleting finds the
    // record by its key even after the key fields were edited.
    original_ = *atual;
    defineBrutos(&pagina_, pos_);
    materializa();
    mudaEstado(Estado::Editando);
    registroCarregado();
}

void Tabela::insere()
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A tabela %1 não está aberta.").arg(nome_));
    exigeLinhaCompleta();
    if (editando())
        grava();
    // The page and pos_ are left as they were, so cancela can return to the record that was
    // current.
    limpaRegistro();
    mudaEstado(Estado::Inserindo);
    // A detail's new record belongs to the master's current one.
    if (mestre_ && mestre_->ativo() && (!mestre_->vazio() || mestre_->estado() == Estado::Inserindo))
        for (int i = 0; i < camposMestre_.size(); ++i)
            campo(ordem_[i].indice).define(mestre_->campo(camposMestre_[i]).valor());
    // The handler runs after the master's fields are copied, so it can read or replace them.
    if (aoNovoRegistro)
        aoNovoRegistro(*this);
    registroCarregado();
}

QVariant Tabela::valorDeBusca(int indiceCampo, const QVariant& armazenado) const
{
    // A blank text part of the key is stored empty (see valoresArmazenados): searched as such.
    if (armazenado.isNull() && indicesChave_.contains(indiceCampo) && tipoTexto(campos_[size_t(indiceCampo)]->tipo()))
        return QString(QLatin1String(""));
    return armazenado;
}

QVariantList Tabela::valoresArmazenados(QStringList& colunas)
{
    QVariantList vals;
    for (int i = 0; i < quantidadeDados_; ++i) {
        const Campo& f = *campos_[size_t(i)];
        QVariant v = paraArmazenar(valorCampo(i), f.tipo());
        // A blank auto-increment field takes the highest value plus one: 42 after 41, and 1 in an
        // empty table. It is written back to the record so the program sees the number given.
        if (v.isNull() && f.tipo() == TipoCampo::AutoIncremento) {
            v = conexao_->valorUnico(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2")
                                         .arg(conexao_->ident(f.nome()), conexao_->tabelaSql(fisico_)));
            registro_[i] = doArmazenado(v, f.tipo());
        }
        if (v.isNull() && indicesChave_.contains(i)) {
            // Key fields cannot be blank in the database; a blank text key is stored empty.
            if (!tipoTexto(f.tipo()))
                throw ErroBanco(QStringLiteral("O campo %1 precisa ter um valor.").arg(f.nome()));
            v = QString(QLatin1String(""));
        }
        colunas << conexao_->ident(f.nome());
        vals << v;
    }
    return vals;
}

void Tabela::grava()
{
    if (!editando())
        return;
    // Runs before the values are collected, so what the handler changes is posted too.
    if (antesDeGravar)
        antesDeGravar(*this);
    QStringList colunas;
    // Remembered here because the state has already gone back to browsing when the row is
    // positioned below.
    const bool inserindo = estado_ == Estado::Inserindo;
    QVariantList vals;
    QVariant novoId;
    {
        // State and lock are changed after this block, so if a statement throws, the record is
        // still being edited and can be corrected and posted again.
        PontoSalvamento ponto(*conexao_);
        vals = valoresArmazenados(colunas);
        if (inserindo) {
            QStringList marcas;
            for (int i = 0; i < colunas.size(); ++i)
                marcas << QStringLiteral("?");
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(conexao_->tabelaSql(fisico_), junta(colunas, ", "), junta(marcas, ", "));
            novoId = conexao_->insereComId(sql, vals);
        } else {
            QStringList sets;
            for (const auto& c : colunas)
                sets << c + QLatin1String(" = ?");
            // The row is found by the key it had when the edit began; a key changed in the edit is
            // not in the table yet.
            const Sql id = condicaoIdentidade(chaveDe(original_));
            const qint64 alteradas = conexao_->executa(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                           .arg(conexao_->tabelaSql(fisico_), junta(sets, ", "), id.texto),
                                                       vals + id.valores);
            // A query takes no lock: the record may have gone meanwhile. The edit stays open.
            if (alteradas == 0)
                throw ErroBanco(QStringLiteral("O registro foi excluído por outro usuário."));
            if (alteradas != 1) {
                const QString erro = QStringLiteral("Mais de um registro de %1 tem a mesma chave.").arg(nome_);
                // Those rows cannot be restored one by one: the unit they belong to fails whole.
                conexao_->perdeuUnidade(erro);
                throw ErroBanco(erro);
            }
        }
        ponto.confirma();
    }
    // Just an edit holds a lock; an insert has none to release.
    if (!travaAtual_.isEmpty()) {
        conexao_->libera(fisico_, travaAtual_, this);
        travaAtual_.clear();
    }
    mudaEstado(Estado::Navegando);
    Linha gravada;
    // ordemDe expects the row column after the data fields when there is no key: the new id for an
    // insert, the former one for an update.
    if (def_.chave.isEmpty())
        gravada.brutos = vals + QVariantList{inserindo ? novoId : chaveDe(original_).value(0)};
    else
        gravada.brutos = vals;
    // The posted values give the position (no re-read), and a page of one row: posts come in loops.
    const QVariantList ordem = ordemDe(gravada);
    tamanhoPagina_ = 1;
    // A posted record that falls outside the filter or master range is not shown; the cursor takes
    // the next one in order, or the last.
    buscaSegmentos(segmentos(ordem_, ordem, DirecaoOrdem::ApartirDe), false, tamanhoPagina_, reserva_);
    if (reserva_.vazia())
        ultimo();
    else
        mostraPagina(reserva_, 0, false);
    // Called with the cursor already repositioned and browsing, so the handler sees the record
    // where the post left it.
    if (depoisDeGravar)
        depoisDeGravar(*this);
}

void Tabela::cancela()
{
    if (estado_ == Estado::Editando) {
        if (!travaAtual_.isEmpty()) {
            conexao_->libera(fisico_, travaAtual_, this);
            travaAtual_.clear();
        }
        mudaEstado(Estado::Navegando);
        // Puts back the row as read at the start of the edit, under the lock, so it can be newer
        // than the one first shown.
        pagina_.substitui(pos_, original_.brutos);
        mostraLinhaAtual();
    } else if (estado_ == Estado::Inserindo) {
        mudaEstado(Estado::Navegando);
        // insere left the page alone, so the record that was current before it is shown again; in
        // an empty table there is none.
        if (pos_ >= 0 && pos_ < pagina_.linhas()) {
            mostraLinhaAtual();
        } else {
            semRegistro();
        }
    }
}

void Tabela::exclui()
{
    // A record not yet posted has no row to delete, so dropping it is enough.
    if (estado_ == Estado::Inserindo) {
        cancela();
        return;
    }
    if (!ativo() || vazio_)
        throw ErroBanco(QStringLiteral("Não é possível excluir: a tabela %1 está vazia.").arg(nome_));
    exigeLinhaCompleta();
    // During an edit the key fields may have been changed, so the stored row is named by the
    // original values.
    const Linha atual = estado_ == Estado::Editando ? original_ : linhaAtual();
    const QString chave = chaveTrava(atual);
    // A lock taken by edita is reused. On failure just a lock taken here is released, so an open
    // edit keeps its own.
    const bool jaTravado = !travaAtual_.isEmpty();
    if (!jaTravado && !conexao_->trava(fisico_, chave, this))
        throw ErroRegistroBloqueado();
    try {
        PontoSalvamento ponto(*conexao_);
        const Sql id = condicaoIdentidade(chaveDe(atual));
        conexao_->executa(QStringLiteral("DELETE FROM %1 WHERE %2").arg(conexao_->tabelaSql(fisico_), id.texto),
                          id.valores);
        ponto.confirma();
    } catch (...) {
        if (!jaTravado)
            conexao_->libera(fisico_, chave, this);
        throw;
    }
    conexao_->libera(fisico_, chave, this);
    travaAtual_.clear();
    // Must come before the reads below: with the edit still open, ultimo would try to post the
    // record just deleted.
    mudaEstado(Estado::Navegando);
    // The deleted row's order values still mark its place, so the following record becomes
    // current. With none after it, ultimo takes the one before, or leaves the cursor empty.
    buscaSegmentos(segmentos(ordem_, ordemDe(atual), DirecaoOrdem::Apos), false, kPaginaInicial, reserva_);
    if (reserva_.vazia())
        ultimo();
    else
        mostraPagina(reserva_, 0, false);
}

}  // namespace zenta
