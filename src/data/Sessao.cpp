#include "data/Sessao.h"

#include "data/ConexaoSqlite.h"
#include "data/Erros.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace zenta {

namespace {
bool ehAliasNorvex(const QString& nome)
{
    return nome.compare(QLatin1String("Norvex"), Qt::CaseInsensitive) == 0;
}

QString valorParametro(const QStringList& params, const QString& chave)
{
    const QString prefixo = chave + QLatin1Char('=');
    for (const auto& p : params)
        if (p.startsWith(prefixo, Qt::CaseInsensitive))
            return p.mid(prefixo.size());
    return {};
}
}  // namespace

Sessao& Sessao::global()
{
    static Sessao* s = new Sessao;  // lives until the process ends, like the engine's session
    return *s;
}

QString Sessao::diretorioInstalacao() const
{
    if (!instalacao_.isEmpty())
        return instalacao_;
    const QString env = qEnvironmentVariable("ZENTA32_INSTALACAO");
    return env.isEmpty() ? QStringLiteral("/var/lib/zenta32") : env;
}

void Sessao::defineDiretorioInstalacao(const QString& dir)
{
    fechaTudo();
    instalacao_ = QDir(dir).absolutePath();
    lido_ = false;
}

void Sessao::leIni()
{
    if (lido_)
        return;
    QSettings ini(QDir(diretorioInstalacao()).filePath(QStringLiteral("norvex.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Norvex"));
    parametros_.clear();
    QString path = ini.value(QStringLiteral("PATH")).toString();
    if (path.isEmpty())
        path = QDir(diretorioInstalacao()).filePath(QStringLiteral("dados"));
    parametros_ << QStringLiteral("PATH=") + path;
    for (const char* chave : {"DRIVER", "HOST", "PORT", "DATABASE", "USER", "RAIZ"}) {
        const QString k = QString::fromLatin1(chave);
        const QString v = ini.value(k).toString();
        if (!v.isEmpty())
            parametros_ << k + QLatin1Char('=') + v;
    }
    lido_ = true;
}

QStringList Sessao::parametrosAlias(const QString& alias)
{
    if (!ehAliasNorvex(alias))
        throw ErroBanco(QStringLiteral("Alias %1 não encontrado.").arg(alias));
    leIni();
    return parametros_;
}

void Sessao::substituiParametrosAlias(const QStringList& parametros, const QString& alias)
{
    if (!ehAliasNorvex(alias))
        throw ErroBanco(QStringLiteral("Alias %1 não encontrado.").arg(alias));
    leIni();
    parametros_ = parametros;
    reabreConexoes();
}

void Sessao::ligaAlias(const QString& diretorio)
{
    QStringList p = parametrosAlias();
    // A root taken from the alias path would move with each directory bound: it is fixed now.
    if (valorParametro(p, QStringLiteral("RAIZ")).isEmpty())
        p << QStringLiteral("RAIZ=") + raizDados();
    p.removeIf([](const QString& s) { return s.startsWith(QLatin1String("PATH="), Qt::CaseInsensitive); });
    p.prepend(QStringLiteral("PATH=") + diretorio);
    substituiParametrosAlias(p);
}

void Sessao::reabreConexoes()
{
    conexoes_.remove(QStringLiteral("alias"));
    emit aliasReligado();
}

bool Sessao::postgres()
{
    return valorParametro(parametrosAlias(), QStringLiteral("DRIVER")).compare(QLatin1String("POSTGRES"), Qt::CaseInsensitive)
        == 0;
}

QString Sessao::raizDados()
{
    const QStringList p = parametrosAlias();
    const QString raiz = valorParametro(p, QStringLiteral("RAIZ"));
    if (!raiz.isEmpty())
        return raiz;
    return QFileInfo(valorParametro(p, QStringLiteral("PATH"))).absolutePath();
}

namespace {

// The schema name of the earlier rule: every run of other characters became one "_", so
// "Loja-1", "Loja 1" and "LOJA_1" met in one schema. Kept to find those schemas again.
QString esquemaAntigo(const QString& relativo)
{
    QString r = relativo.toLower().replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
    while (r.startsWith(QLatin1Char('_')))
        r.remove(0, 1);
    while (r.endsWith(QLatin1Char('_')))
        r.chop(1);
    return r.isEmpty() ? QStringLiteral("norvex") : r.left(63);  // the server cuts names at 63 bytes
}

// Directories are the same whatever their separators and case, as on the system's original file
// systems: "Norvex\Loja0", "/norvex/loja0/".
QString chaveDiretorio(const QString& relativo)
{
    QString chave = QDir::cleanPath(QString(relativo).replace(QLatin1Char('\\'), QLatin1Char('/'))).toLower();
    while (chave.startsWith(QLatin1Char('/')))
        chave.remove(0, 1);
    while (chave.endsWith(QLatin1Char('/')))
        chave.chop(1);
    return chave == QLatin1String(".") ? QString() : chave;
}

bool esquemaReservado(const QString& nome)
{
    return nome == QLatin1String("instalacao") || nome == QLatin1String("public")
        || nome == QLatin1String("information_schema") || nome.startsWith(QLatin1String("pg_"));
}

}  // namespace

QString Sessao::diretorioSobRaiz(const QString& raiz, const QString& diretorio)
{
    QString relativo = QString(diretorio).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto recusa = [&] {
        return ErroBanco(QStringLiteral("Diretório da empresa inválido: %1. Ele deve ficar dentro da raiz dos dados (%2).")
                             .arg(diretorio, raiz));
    };
    // A drive or a server names a place of its own; one leading separator is the data root itself.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (relativo.startsWith(QLatin1String("//")) || drive.match(relativo).hasMatch())
        throw recusa();
    while (relativo.startsWith(QLatin1Char('/')))
        relativo.remove(0, 1);
    if (relativo.split(QLatin1Char('/')).contains(QLatin1String("..")))
        throw recusa();
    const QString base = QDir::cleanPath(raiz);
    const QString completo = QDir::cleanPath(base + QLatin1Char('/') + relativo);
    if (completo != base && !completo.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/')))
        throw recusa();
    return completo;
}

ConfigBanco Sessao::configBase(const QString& diretorio)
{
    const QStringList p = parametrosAlias();
    ConfigBanco c;
    c.diretorio = QString(diretorio).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (postgres()) {
        c.driver = ConfigBanco::Driver::Postgres;
        c.host = valorParametro(p, QStringLiteral("HOST"));
        c.porta = valorParametro(p, QStringLiteral("PORT"));
        c.banco = valorParametro(p, QStringLiteral("DATABASE"));
        c.usuario = valorParametro(p, QStringLiteral("USER"));
    }
    return c;
}

ConfigBanco Sessao::configPara(const QString& diretorio)
{
    ConfigBanco c = configBase(diretorio);
    if (c.driver == ConfigBanco::Driver::Postgres) {
        // One schema per company directory, named from its path below the data root.
        const QString raiz = QString(raizDados()).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString& dir = c.diretorio;
        QString relativo = QDir::isAbsolutePath(dir) && dir.startsWith(raiz) ? dir.mid(raiz.size()) : dir;
        c.esquema = esquemaDoDiretorio(relativo);
    }
    return c;
}

// Directories are told apart by every character (the case aside, as on the system's original
// file systems); the name given to each is kept in the installation's schema, so no two
// directories ever share one.
QString Sessao::esquemaDoDiretorio(const QString& relativo)
{
    const QString chave = chaveDiretorio(relativo);
    Conexao& inst = *conexaoInstalacao();
    auto existe = [&](const QString& nome) {
        return !inst.valorUnico(QStringLiteral("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = ?"), {nome}).isNull();
    };
    auto tomado = [&](const QString& nome) {
        return !inst.valorUnico(QStringLiteral("SELECT 1 FROM zenta_esquemas WHERE esquema = ?"), {nome}).isNull();
    };
    if (!inst.tabelaExiste(QStringLiteral("zenta_esquemas"))) {
        try {
            Transacao t(inst);
            inst.executa(QStringLiteral("CREATE TABLE zenta_esquemas (diretorio TEXT COLLATE \"C\" PRIMARY KEY, "
                                        "esquema TEXT COLLATE \"C\" NOT NULL UNIQUE)"));
            // Schemas of the earlier rule belong to the companies already in the list, in its
            // order, before any new directory may take one.
            if (inst.tabelaExiste(QStringLiteral("EMPRESA"))) {
                QStringList diretorios;
                auto cmd = inst.prepara(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                            .arg(inst.ident(QStringLiteral("Diretorio")), inst.tabelaSql(QStringLiteral("EMPRESA")),
                                                 inst.ident(QStringLiteral("Codigo"))));
                while (cmd->proximo())
                    diretorios << cmd->valor(0).toString();
                for (const QString& d : std::as_const(diretorios)) {
                    const QString k = chaveDiretorio(d), antigo = esquemaAntigo(k);
                    if (!esquemaReservado(antigo) && existe(antigo) && !tomado(antigo))
                        inst.executa(QStringLiteral("INSERT INTO zenta_esquemas (diretorio, esquema) VALUES (?, ?) "
                                                    "ON CONFLICT DO NOTHING"),
                                     {k, antigo});
                }
            }
            t.confirma();
        } catch (const ErroBanco&) {
            // Another workstation created it meanwhile; its rows stand.
            if (!inst.tabelaExiste(QStringLiteral("zenta_esquemas")))
                throw;
        }
    }
    const QString lido = QStringLiteral("SELECT esquema FROM zenta_esquemas WHERE diretorio = ?");
    QVariant esquema = inst.valorUnico(lido, {chave});
    if (!esquema.isNull())
        return esquema.toString();

    const QString antigo = esquemaAntigo(chave);
    if (esquemaReservado(antigo))
        throw ErroBanco(QStringLiteral("O diretório %1 não pode guardar uma empresa: o nome %2 é reservado.")
                            .arg(relativo, antigo));
    // The schema of the earlier rule, if no other directory took it first; else a new name that no
    // schema has yet. Another workstation may be binding at the same moment: its row wins and is
    // read back, or, when it took the same name for another directory, the next name is tried.
    for (int tentativa = 0; tentativa < 3 && esquema.isNull(); ++tentativa) {
        QString nome = antigo;
        for (int n = 2; tomado(nome) || (nome != antigo && existe(nome)); ++n)
            nome = antigo.left(55) + QStringLiteral("_%1").arg(n);
        inst.executa(QStringLiteral("INSERT INTO zenta_esquemas (diretorio, esquema) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                     {chave, nome});
        esquema = inst.valorUnico(lido, {chave});
    }
    if (esquema.isNull())
        throw ErroBanco(QStringLiteral("Não foi possível reservar um esquema para o diretório %1; tente novamente.")
                            .arg(relativo));
    return esquema.toString();
}

std::shared_ptr<Conexao> Sessao::conexao(const QString& aliasOuDiretorio)
{
    QString chave, dir;
    if (ehAliasNorvex(aliasOuDiretorio)) {
        chave = QStringLiteral("alias");
        dir = valorParametro(parametrosAlias(), QStringLiteral("PATH"));
    } else {
        dir = aliasOuDiretorio;
        chave = QStringLiteral("dir:") + QDir::cleanPath(dir);
    }
    auto it = conexoes_.find(chave);
    if (it != conexoes_.end())
        return *it;
    auto c = Conexao::abre(configPara(dir));
    conexoes_.insert(chave, c);
    return c;
}

bool Sessao::baseExiste(const QString& diretorio)
{
    const QString dir = QString(diretorio).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!postgres())
        return QFileInfo::exists(QDir(dir).filePath(ConexaoSqlite::arquivoPadrao()));
    const QString raiz = QString(raizDados()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString relativo = QDir::isAbsolutePath(dir) && dir.startsWith(raiz) ? dir.mid(raiz.size()) : dir;
    Conexao& inst = *conexaoInstalacao();
    if (!inst.tabelaExiste(QStringLiteral("zenta_esquemas")))
        return false;
    const QVariant esquema =
        inst.valorUnico(QStringLiteral("SELECT esquema FROM zenta_esquemas WHERE diretorio = ?"), {chaveDiretorio(relativo)});
    return !esquema.isNull()
        && !inst.valorUnico(QStringLiteral("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = ?"), {esquema}).isNull();
}

std::shared_ptr<Conexao> Sessao::conexaoInstalacao()
{
    const QString chave = QStringLiteral("instalacao");
    auto it = conexoes_.find(chave);
    if (it != conexoes_.end())
        return *it;
    ConfigBanco c = configBase(diretorioInstalacao());
    if (c.driver == ConfigBanco::Driver::Postgres) {
        c.esquema = QStringLiteral("instalacao");
    } else {
        c.diretorio = diretorioInstalacao();
        c.arquivo = QStringLiteral("Empresa.db");
    }
    auto con = Conexao::abre(c);
    conexoes_.insert(chave, con);
    return con;
}

void Sessao::limpaTravasAbandonadas()
{
    for (const auto& c : std::as_const(conexoes_))
        c->limpaTravasAbandonadas();
}

void Sessao::fechaTudo()
{
    emit aliasReligado();
    conexoes_.clear();
}

}  // namespace zenta
