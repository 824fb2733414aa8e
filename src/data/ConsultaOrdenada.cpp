/*
 * Walks an ordered query by the values of its ordering expressions, holding one page of rows at a
 * time. Reads fill reserva_ first, and mostraReserva then swaps it with pagina_, so a read that
 * finds nothing leaves the current row alone. Going forward past a page, continuaFluxo opens one
 * statement for everything after the current row and takes it in parts; going back or jumping
 * closes that stream and reads a page by key. Grids read their own blocks through leBloco, which
 * does not move the current record.
 */
#include "data/ConsultaOrdenada.h"

#include "data/Erros.h"
#include "data/SqlLocal.h"

namespace zenta {

namespace {
constexpr int kPagina = 64;        // rows of a page read by key
constexpr int kParteFluxo = 1000;  // rows a forward walk asks the database for at a time
}  // namespace

ConsultaOrdenada::ConsultaOrdenada(QObject* pai) : ConjuntoDados(pai) {}

ConsultaOrdenada::~ConsultaOrdenada() = default;

// Only stores the definition; abre translates it for the connection it opens on. An empty order is
// refused because every page after the first is found by its ordering values.
void ConsultaOrdenada::define(const QList<Coluna>& colunas, const QString& de, const QString& onde,
                              const QVariantList& valores, const QStringList& ordem)
{
    if (ativo())
        fecha();
    if (ordem.isEmpty())
        throw ErroBanco(QStringLiteral("Consulta ordenada sem ordem."));
    colunas_ = colunas;
    de_ = de;
    onde_ = onde;
    valores_ = valores;
    ordem_ = ordem;
}

void ConsultaOrdenada::abre()
{
    if (ativo())
        return;
    conexao_ = conexaoAtiva();
    const Conexao& c = *conexao_;
    expressoes_.clear();
    ordemTraduzida_.clear();
    QList<DefCampo> campos;
    for (const Coluna& col : std::as_const(colunas_)) {
        expressoes_ << sqlDoPrograma(c, col.expressao);
        campos << DefCampo{col.nome, col.tipo, col.tamanho};
    }
    for (const QString& o : std::as_const(ordem_))
        ordemTraduzida_ << sqlDoPrograma(c, o);
    deTraduzido_ = sqlDoPrograma(c, de_);
    ondeTraduzido_ = onde_.isEmpty() ? QString() : sqlDoPrograma(c, onde_);
    criaCampos(campos);
    pagina_.limpa(colunasPagina());
    try {
        // The first page is read before the dataset says it is open, so a grid showing it next
        // takes this page instead of sorting the query again.
        leInicio();
    } catch (...) {
        conexao_.reset();
        throw;
    }
    mudaEstado(Estado::Navegando);
    mostraInicio();
}

void ConsultaOrdenada::fecha()
{
    encerraFluxo();
    temPrimeiraPagina_ = false;
    // Nothing may read the page's cells once it is emptied.
    limpaRegistro();
    pagina_.limpa(colunasPagina());
    pos_ = -1;
    ConjuntoDados::fecha();
}

// Each part gets its own parentheses, so an OR inside one cannot swallow the other: "a OR b" with
// "k > ?" gives " WHERE (a OR b) AND (k > ?)". The leading space lets callers append the result
// directly.
QString ConsultaOrdenada::ondeCom(const QString& extra) const
{
    QStringList partes;
    if (!ondeTraduzido_.isEmpty())
        partes << QLatin1Char('(') + ondeTraduzido_ + QLatin1Char(')');
    if (!extra.isEmpty())
        partes << QLatin1Char('(') + extra + QLatin1Char(')');
    return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

QString ConsultaOrdenada::ordemSql(bool descendente) const
{
    QStringList partes;
    for (const QString& o : ordemTraduzida_)
        partes << conexao_->expressaoOrdem(o, false) + conexao_->direcaoOrdem(descendente);
    return partes.join(QStringLiteral(", "));
}

// The ordering values follow the columns in each row, which is how ordemNaPagina finds them: with
// 3 columns and 2 ordering expressions they are cells 3 and 4. The marks come in the order of
// `onde`, `extra`, LIMIT, and values must be bound in that order.
QString ConsultaOrdenada::select(const QString& extra, bool descendente, bool limitado) const
{
    return QStringLiteral("SELECT ") + (expressoes_ + ordemTraduzida_).join(QStringLiteral(", ")) + QLatin1Char(' ')
           + deTraduzido_ + ondeCom(extra) + QStringLiteral(" ORDER BY ") + ordemSql(descendente)
           + (limitado ? QStringLiteral(" LIMIT ?") : QString());
}

QList<FonteGrade::SqlGrade> ConsultaOrdenada::segmentos(const QVariantList& ordem, DirecaoOrdem d) const
{
    QList<ColunaOrdemSql> colunas;
    for (const QString& o : ordemTraduzida_)
        colunas.append({o, false});
    return segmentosOrdem(*conexao_, colunas, ordem, d, conexao_->comparaLinhaSobRestricao());
}

// The segments must come in walking order, as their rows are simply put one after another. Each is
// asked only for what is still lacking: with a limit of 64 and 40 rows from the first, the next is
// limited to 24.
void ConsultaOrdenada::le(const QList<SqlGrade>& segs, bool descendente, int limite, PaginaBruta& destino)
{
    destino.limpa(colunasPagina());
    ++leituras_;
    const int n = colunasPagina();
    for (const SqlGrade& s : segs) {
        if (destino.linhas() >= limite)
            break;
        Comando& cmd = conexao_->comandoEmCache(select(s.texto, descendente, true));
        cmd.ligaTodos(valores_ + s.valores + QVariantList{qint64(limite - destino.linhas())});
        while (cmd.proximo())
            cmd.leLinha(destino, n);
        cmd.reinicia();
    }
}

QVariantList ConsultaOrdenada::ordemNaPagina(const PaginaBruta& pagina, int linha) const
{
    QVariantList r;
    const int base = int(colunas_.size());
    for (int i = 0; i < ordem_.size(); ++i)
        r << pagina.valor(linha, base + i);
    return r;
}

QVariantList ConsultaOrdenada::ordemDaLinha(const BlocoGrade& bloco, int linha) const
{
    return ordemNaPagina(bloco.pagina, bloco.primeira + linha);
}

// Empty when there is no current record.
QVariantList ConsultaOrdenada::ordemAtual() const
{
    if (!ativo() || vazio_ || pos_ < 0 || pos_ >= pagina_.linhas())
        return {};
    return ordemNaPagina(pagina_, pos_);
}

// `pos` counts in the order the rows were read. After a backward read, row 0 is the one nearest
// the end; turning a page of 64 round puts it at index 63. defineBrutos comes after the swap, so
// the record reads the new cells.
void ConsultaOrdenada::mostraReserva(int pos, bool inverte)
{
    if (inverte) {
        reserva_.inverte();
        pos = reserva_.linhas() - 1 - pos;
    }
    pagina_.troca(reserva_);
    pos_ = pos;
    vazio_ = false;
    fim_ = inicio_ = false;
    defineBrutos(&pagina_, pos_);
    registroCarregado();
}

void ConsultaOrdenada::semRegistro()
{
    pagina_.limpa(colunasPagina());
    pos_ = -1;
    paginaFinal_ = true;
    limpaRegistro();
    vazio_ = fim_ = inicio_ = true;
    registroCarregado();
}

void ConsultaOrdenada::encerraFluxo()
{
    // An open statement holds a read snapshot: it lives only while a walk goes forward.
    fluxo_.reset();
}

void ConsultaOrdenada::leInicio()
{
    encerraFluxo();
    le({SqlGrade{}}, false, kPagina, reserva_);
    // Fewer rows than asked for proves the end was reached. A full page proves nothing, so with
    // exactly 64 rows the next forward step still has to look.
    paginaFinal_ = reserva_.linhas() < kPagina;
    primeiraPagina_ = reserva_;
    temPrimeiraPagina_ = true;
}

void ConsultaOrdenada::mostraInicio()
{
    if (reserva_.vazia()) {
        semRegistro();
        return;
    }
    mostraReserva(0, false);
    inicio_ = true;
}

void ConsultaOrdenada::primeiro()
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A consulta não está aberta."));
    leInicio();
    mostraInicio();
}

void ConsultaOrdenada::ultimo()
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A consulta não está aberta."));
    encerraFluxo();
    // Read in descending order, so the last rows come first without walking the result;
    // mostraReserva turns them back and makes the last one current.
    le({SqlGrade{}}, true, kPagina, reserva_);
    if (reserva_.vazia()) {
        semRegistro();
        return;
    }
    paginaFinal_ = true;
    mostraReserva(0, true);
    fim_ = true;
}

// Puts the next part of the stream into reserva_ and returns false when nothing follows. The
// stream starts after the current row, so it must be opened from the last row of the page.
bool ConsultaOrdenada::continuaFluxo()
{
    if (!fluxo_) {
        // The rest after the current row, as one statement: the disjoint ranges in one condition.
        QStringList partes;
        QVariantList valores;
        for (const SqlGrade& s : segmentos(ordemAtual(), DirecaoOrdem::Apos)) {
            partes << QLatin1Char('(') + s.texto + QLatin1Char(')');
            valores << s.valores;
        }
        fluxo_ = conexao_->prepara(select(partes.join(QStringLiteral(" OR ")), false, false));
        ++leituras_;
        fluxo_->ligaTodos(valores_ + valores);
        fluxo_->lePorPartes(kParteFluxo);
    }
    reserva_.limpa(colunasPagina());
    const int n = colunasPagina();
    while (reserva_.linhas() < kParteFluxo && fluxo_->proximo())
        fluxo_->leLinha(reserva_, n);
    // A short part means the statement is exhausted, so it is closed at once. After a part of
    // exactly 1000 it stays open, and the next call finds it empty.
    if (reserva_.linhas() < kParteFluxo)
        encerraFluxo();
    return !reserva_.vazia();
}

void ConsultaOrdenada::proximo()
{
    if (!ativo() || vazio_) {
        fim_ = true;
        return;
    }
    if (pos_ + 1 < pagina_.linhas()) {
        ++pos_;
        inicio_ = false;
        defineBrutos(&pagina_, pos_);
        registroCarregado();
        return;
    }
    // Noted before continuaFluxo, which may open or close the stream. For 2500 rows the pages hold
    // 64, 1000, 1000 and 436; the last is short, so the step after it sets fim_ without another
    // read.
    const bool fluindo = fluxo_ != nullptr;
    if ((paginaFinal_ && !fluindo) || !continuaFluxo()) {
        paginaFinal_ = true;
        fim_ = true;
        return;
    }
    paginaFinal_ = fluxo_ == nullptr;  // the stream ended with this page
    mostraReserva(0, false);
}

void ConsultaOrdenada::anterior()
{
    if (!ativo() || vazio_) {
        inicio_ = true;
        return;
    }
    // Steps within the page leave an open stream alone: it still continues from the end of this
    // page.
    if (pos_ > 0) {
        --pos_;
        fim_ = false;
        defineBrutos(&pagina_, pos_);
        registroCarregado();
        return;
    }
    // Another page is about to take over, and the stream would no longer follow on from it.
    encerraFluxo();
    le(segmentos(ordemAtual(), DirecaoOrdem::Antes), true, kPagina, reserva_);
    if (reserva_.vazia()) {
        inicio_ = true;
        return;
    }
    // The page ends at the row that was current: what follows it is read again when walked.
    paginaFinal_ = false;
    mostraReserva(0, true);
}

// Succeeds only if a row has exactly these ordering values; the next row in order is not accepted.
// On failure the current record stays, though an open stream has been closed.
bool ConsultaOrdenada::posicionaNaOrdem(const QVariantList& ordem)
{
    if (!ativo() || ordem.size() != ordem_.size())
        return false;
    encerraFluxo();
    le(segmentos(ordem, DirecaoOrdem::ApartirDe), false, kPagina, reserva_);
    if (reserva_.vazia() || ordemNaPagina(reserva_, 0) != ordem)
        return false;
    paginaFinal_ = reserva_.linhas() < kPagina;
    mostraReserva(0, false);
    return true;
}

qint64 ConsultaOrdenada::contaRegistros()
{
    const SqlGrade contagem = sqlContagem();
    return conexao().valorUnico(contagem.texto, contagem.valores).toLongLong();
}

void ConsultaOrdenada::leBloco(Ancora ancora, const QVariantList& ordem, int limite, PaginaBruta& pagina)
{
    // The kept page serves a request it can fill, or any size when it already holds the whole
    // result: 40 rows come from a page of 64, but 100 only if fewer than 64 were found.
    const bool emprestada = ancora == Ancora::Inicio && temPrimeiraPagina_
                            && (limite <= primeiraPagina_.linhas() || primeiraPagina_.linhas() < kPagina);
    // Dropped whichever block is asked for, so later requests read fresh rows.
    temPrimeiraPagina_ = false;
    if (emprestada) {
        const int colunas = colunasPagina();
        for (int i = 0; i < std::min(limite, primeiraPagina_.linhas()); ++i) {
            PaginaBruta::Celula* celulas = pagina.novaLinha();
            for (int k = 0; k < colunas; ++k)
                pagina.poe(celulas[k], primeiraPagina_.valor(i, k));
        }
        return;
    }
    // Fim and Antes read in descending order, so their rows arrive last first and are not turned
    // round here.
    switch (ancora) {
    case Ancora::Inicio:
    case Ancora::Fim:
        le({SqlGrade{}}, ancora == Ancora::Fim, limite, pagina);
        break;
    case Ancora::Apos:
        le(segmentos(ordem, DirecaoOrdem::Apos), false, limite, pagina);
        break;
    case Ancora::ApartirDe:
        le(segmentos(ordem, DirecaoOrdem::ApartirDe), false, limite, pagina);
        break;
    case Ancora::Antes:
        le(segmentos(ordem, DirecaoOrdem::Antes), true, limite, pagina);
        break;
    }
}

// Positions count from 0, from the end when `doFim` is set, so 0 is then the last row. A position
// past the end gives an empty list, as does a closed query.
QVariantList ConsultaOrdenada::ordemNaPosicao(qint64 posicao, bool doFim)
{
    QVariantList r;
    if (!ativo() || posicao < 0)
        return r;
    const QString sql = QStringLiteral("SELECT ") + ordemTraduzida_.join(QStringLiteral(", ")) + QLatin1Char(' ')
                        + deTraduzido_ + ondeCom({}) + QStringLiteral(" ORDER BY ") + ordemSql(doFim)
                        + QStringLiteral(" LIMIT 1 OFFSET ?");
    Comando& cmd = conexao_->comandoEmCache(sql);
    cmd.ligaTodos(valores_ + QVariantList{posicao});
    if (cmd.proximo())
        for (int i = 0; i < ordem_.size(); ++i)
            r << cmd.valor(i);
    cmd.reinicia();
    return r;
}

FonteGrade::SqlGrade ConsultaOrdenada::sqlContagem()
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A consulta não está aberta."));
    return {QStringLiteral("SELECT COUNT(*) ") + deTraduzido_ + ondeCom({}), valores_};
}

FonteGrade::SqlGrade ConsultaOrdenada::sqlAmostraOrdem(int passo)
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A consulta não está aberta."));
    // The outer SELECT cannot see the inner tables, so the ordering values are passed up under the
    // aliases o0, o1 and so on.
    QStringList colunas, apelidos;
    for (int i = 0; i < ordemTraduzida_.size(); ++i) {
        const QString apelido = QStringLiteral("o%1").arg(i);
        colunas << ordemTraduzida_.at(i) + QStringLiteral(" AS ") + apelido;
        apelidos << apelido;
    }
    // Rows are numbered from 0 and every `passo`-th is kept: a step of 100 gives n 0, 100, 200.
    // All the texts go into one arg call, so a % sequence inside one of them is not taken for a
    // placeholder.
    const QString sql = QStringLiteral("SELECT n, %1 FROM (SELECT ROW_NUMBER() OVER (ORDER BY %2) - 1 AS n, %3 %4%5) amostra "
                                       "WHERE n % ? = 0 ORDER BY n")
                            .arg(apelidos.join(QStringLiteral(", ")), ordemSql(false), colunas.join(QStringLiteral(", ")),
                                 deTraduzido_, ondeCom({}));
    // The step's mark comes after those of `onde`, so it is bound last; the minimum of 1 keeps the
    // modulo from dividing by zero.
    return {sql, valores_ + QVariantList{qint64(std::max(1, passo))}};
}

}  // namespace zenta
