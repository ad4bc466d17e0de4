/*
 * Keeps an account's letters as rows of the mail table, numbered from a sequence that Accounts
 * holds. Send adds a letter, List shows them and Complete removes one; Replace clears the mailbox
 * and refills it through Send. Rewards pass through as plain text and are not parsed here.
 */
#include "gameserver/Mailbox.h"

#include "gameserver/Accounts.h"
#include "gameserver/Refusal.h"

#include <limits>

namespace gameserver {

void Mailbox::Send(EndpointContext& context, std::string_view subject, std::string_view contents,
                   std::string_view reward) {
    const std::int64_t mailId = Accounts::Next(context, "next_mail_id");
    context.db
        .Prepare("INSERT INTO mail (account_id, mail_id, subject, contents, reward, sent_at) VALUES (?, ?, ?, ?, ?, ?)")
        .Run(context.account, mailId, subject, contents, reward, context.now.Ticks());
}

// Send times are stored as ticks, read back as UTC and turned into local time text only for the
// reply.
nlohmann::json Mailbox::List(EndpointContext& context) {
    nlohmann::json letters = nlohmann::json::array();
    SqlStatement& list = context.db.Prepare(
        "SELECT mail_id, subject, contents, reward, sent_at FROM mail WHERE account_id = ? ORDER BY mail_id");
    list.BindAll(context.account);
    while (list.Next())
        letters.push_back({
            {"mailId", list.Int(0)},
            {"subject", list.Text(1)},
            {"contents", list.Text(2)},
            {"reward", list.Text(3)},
            {"sendDate",
             context.services.clock.LocalTimeText(engine::DateTime(list.Long(4), engine::DateTimeKind::Utc))},
        });
    return {{"mailList", std::move(letters)}};
}

nlohmann::json Mailbox::Complete(EndpointContext& context) {
    const int mailId =
        context.body.Int("mailId", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    // The delete is also the check: no row removed means the letter is not there, so a repeated
    // request is refused instead of succeeding twice.
    if (context.db.Prepare("DELETE FROM mail WHERE account_id = ? AND mail_id = ?").Run(context.account, mailId) == 0)
        throw Refusal("letter " + std::to_string(mailId) + " is not in the mailbox (taken before?)");
    return nlohmann::json::object();
}

// An empty list just empties the mailbox.
void Mailbox::Replace(EndpointContext& context, std::span<const Letter> letters) {
    context.db.Prepare("DELETE FROM mail WHERE account_id = ?").Run(context.account);
    for (const Letter& letter : letters)
        Send(context, letter.subject, letter.contents, letter.reward);
}

} // namespace gameserver
