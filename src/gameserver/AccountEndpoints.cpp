/*
 * Answers account requests: an endpoint reads its input from the request body, looks up or changes
 * rows through prepared SQL and returns JSON. The logins settle which account is meant and put it
 * in context.account, which the reply, the token and the other account endpoints then work from.
 * Input that fails a check ends in body.Refuse or a thrown Refusal, and the code after a Refuse
 * counts on it not returning.
 */
#include "gameserver/AccountEndpoints.h"

#include "common/UserInfo.h"
#include "engine/formats/Utf8.h"
#include "gameserver/Accounts.h"
#include "gameserver/Limits.h"
#include "gameserver/LoginToken.h"
#include "gameserver/Refusal.h"

namespace gameserver {

namespace {

// A login token is 64 hex digits; anything longer is no token of this server.
constexpr std::size_t TokenBytes = 128;
constexpr std::size_t PlatformBytes = 64;

// The login kind and credential of a federation login or a login-kind change.
struct Federation {
    std::string loginType;
    std::string credentialHash;
};

// Only the hash of the credential is passed on. FederatedAccount finds a link by comparing hashes,
// so the same credential must hash to the same value each time.
Federation ReadFederation(const RequestBody& body) {
    Federation federation{body.Text("loginType", Limits::LoginTypeCharacters), {}};
    // The guest kind is excluded here, so an account cannot be linked or switched to it through a
    // federation request.
    if (federation.loginType.empty() || federation.loginType == Accounts::GuestLogin ||
        federation.loginType.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") !=
            std::string::npos)
        body.Refuse("loginType", "is no federation login kind");
    const std::string credential = body.Text("token", Limits::CredentialBytes);
    if (credential.empty()) body.Refuse("token", "is empty");
    federation.credentialHash = LoginToken::Hash(credential);
    return federation;
}

// Kind and hash must both match, so the same credential under another login kind counts as a
// different link. Returns nothing when there is no such link.
std::optional<std::int64_t> FederatedAccount(EndpointContext& context, const Federation& federation) {
    SqlStatement& find =
        context.db.Prepare("SELECT account_id FROM federations WHERE login_type = ? AND credential_hash = ?");
    if (!find.First(federation.loginType, federation.credentialHash)) return std::nullopt;
    return find.Long(0);
}

// Links to context.account without looking for an existing row, so callers call FederatedAccount
// first.
void Link(EndpointContext& context, const Federation& federation) {
    context.db.Prepare("INSERT INTO federations (login_type, credential_hash, account_id) VALUES (?, ?, ?)")
        .Run(federation.loginType, federation.credentialHash, context.account);
}

// A nickname: 1 to 20 characters of valid UTF-8, no control characters, not only spaces.
void CheckNickName(const RequestBody& body, const std::string& name) {
    // Must come before the loop, which decodes the name character by character and relies on valid
    // UTF-8.
    if (!engine::Utf8::IsValid(name)) body.Refuse("nickName", "is not UTF-8");
    std::size_t at = 0;
    int characters = 0;
    bool visible = false;
    while (at < name.size()) {
        char32_t c = 0;
        engine::Utf8::Next(name, at, c);
        // Covers U+0000 to U+001F, DEL, and U+0080 to U+009F.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0)) body.Refuse("nickName", "holds a control character");
        visible = visible || c != U' ';
        // Counts characters, not bytes: a name of 20 Hangul syllables is 60 bytes long and still
        // fits.
        ++characters;
    }
    if (!visible) body.Refuse("nickName", "is empty");
    if (characters > Limits::NickNameCharacters)
        body.Refuse("nickName", "is longer than " + std::to_string(Limits::NickNameCharacters) + " characters");
}

// The order matters: AddExperience reads the level from index 0 and the experience from index 1.
constexpr AccountColumn LevelColumns[] = {{"level", "user_level", Limits::Level}, {"exp", "level_exp", 0}};

} // namespace

nlohmann::json AccountEndpoints::ServerTime(EndpointContext& context) {
    return {{"utcTime", context.now.ToString("yyyy-MM-dd HH:mm:ss")}};
}

nlohmann::json AccountEndpoints::ServerStatus(EndpointContext& context) {
    return {{"serverStatus", context.services.serverStatus}};
}

nlohmann::json AccountEndpoints::GameVersion(EndpointContext& context) {
    return {{"platform", context.body.Text("platform", PlatformBytes)}, {"version", context.services.gameVersion}};
}

nlohmann::json AccountEndpoints::TokenLogin(EndpointContext& context) {
    const std::string token = context.body.Text("token", TokenBytes);
    const std::optional<std::int64_t> account = Accounts::FindByToken(context.db, token);
    if (!account) throw Refusal("the login token is unknown");
    // Has to be set before LoginReply, which gets the account only through the context. The token
    // that was sent is passed on, and no new one is issued.
    context.account = *account;
    return Accounts::LoginReply(context, token);
}

nlohmann::json AccountEndpoints::GuestLogin(EndpointContext& context) {
    Accounts::Create(context, Accounts::GuestLogin);
    return Accounts::LoginReply(context, Accounts::IssueToken(context, context.account));
}

nlohmann::json AccountEndpoints::FederationLogin(EndpointContext& context) {
    const Federation federation = ReadFederation(context.body);
    if (const std::optional<std::int64_t> account = FederatedAccount(context, federation)) {
        context.account = *account;
    } else {
        // Create comes before Link, because Link stores the id found in context.account.
        Accounts::Create(context, federation.loginType);
        Link(context, federation);
    }
    return Accounts::LoginReply(context, Accounts::IssueToken(context, context.account));
}

nlohmann::json AccountEndpoints::ChangeLoginType(EndpointContext& context) {
    const Federation federation = ReadFederation(context.body);
    const std::optional<std::int64_t> linked = FederatedAccount(context, federation);
    // A credential already linked to this same account is accepted: no second link is added, but
    // the login kind is still updated and a new token issued.
    if (linked && *linked != context.account) context.body.Refuse("token", "belongs to another account");
    if (!linked) Link(context, federation);
    context.db.Prepare("UPDATE accounts SET login_type = ? WHERE account_id = ?")
        .Run(federation.loginType, context.account);
    return Accounts::LoginReply(context, Accounts::IssueToken(context, context.account));
}

nlohmann::json AccountEndpoints::SetNickName(EndpointContext& context) {
    // UTF-8 needs up to 4 bytes a character, so a limit of 20 characters allows 80 bytes here.
    // CheckNickName then applies the exact character limit.
    const std::string name = context.body.Text("nickName", Limits::NickNameCharacters * 4);
    CheckNickName(context.body, name);
    SqlStatement& holder = context.db.Prepare("SELECT account_id FROM accounts WHERE nick_name = ?");
    // An account may send the name it already has; only another holder makes it taken.
    if (holder.First(name) && holder.Long(0) != context.account)
        throw Refusal("the nickname is taken", Refusal::SameName);
    context.db.Prepare("UPDATE accounts SET nick_name = ? WHERE account_id = ?").Run(name, context.account);
    return {{"nickName", name}};
}

nlohmann::json AccountEndpoints::AccountDeletion(EndpointContext& context) {
    // With isDelete false nothing is changed, and the reply is the same empty object.
    if (context.body.Bool("isDelete"))
        context.db.Prepare("DELETE FROM accounts WHERE account_id = ?").Run(context.account);
    return nlohmann::json::object();
}

nlohmann::json AccountEndpoints::UserInformation(EndpointContext& context) {
    nlohmann::json reply = Accounts::Reply(context, LevelColumns);
    // The key is left out of the reply when the account has no nickname.
    if (const std::optional<std::string> name = Accounts::Text(context, "nick_name")) reply["nickName"] = *name;
    return reply;
}

nlohmann::json AccountEndpoints::AddExperience(EndpointContext& context) {
    const int gain = context.body.Int("addExp", 0, Limits::ExperienceGain);
    const std::vector<std::int64_t> stored = Accounts::Read(context, LevelColumns);
    // The game's own level rule: finishing a level takes UserInfo::maxExp of that level.
    UserInfo level;
    level.userLevel = static_cast<int>(stored[0]);
    std::int64_t experience = stored[1] + gain;
    // One gain can finish several levels. If levels 1 and 2 took 100 and 150, level 1 with 80 and
    // a gain of 200 would go 280, 180, 30 and end at level 3 with 30. The cost is subtracted
    // before the level is raised, because maxExp follows userLevel.
    while (level.userLevel < Limits::Level && experience >= level.maxExp()) {
        experience -= level.maxExp();
        ++level.userLevel;
    }
    // At the top level the experience stops one short of maxExp, so the bar never fills and any
    // surplus is dropped.
    if (level.userLevel >= Limits::Level) experience = std::min<std::int64_t>(experience, level.maxExp() - 1);
    context.db.Prepare("UPDATE accounts SET user_level = ?, level_exp = ? WHERE account_id = ?")
        .Run(level.userLevel, experience, context.account);
    return {{"level", level.userLevel}, {"exp", experience}};
}

} // namespace gameserver
