/*
 * Defines the mall's database schema and its first six rewards as one migration. Rewards are the
 * root: stock counts and redemptions refer to them, and cash-outs may refer to a redemption. The
 * statements follow that order, with each table created before those that reference it and the
 * seed rows inserted last.
 */
#include "server/mall/MallMigrations.h"

namespace tindra::server {

// Some rules live in the schema itself. UNIQUE on redemption_id allows one cash-out per redeemed
// reward, yet any number from the balance, since NULLs do not collide. The CHECKs refuse a price
// or payout of zero or less. issued_time and paid_time may be NULL, so a row can be stored before
// either is known. Deleting an account removes its redemptions and cash-outs, while the references
// to mall_rewards have no cascade.
void AddMallMigrations(MigrationRegistry& migrations) {
    // In the seed rows value_cents is in cents and price in tokens: reward 2 is worth 1000 cents,
    // costs 950000 tokens and has 10 items a day. The types 0, 1 and 2 must stay equal to
    // kRewardAmazon, kRewardPurlow and kRewardPayPal, and position sets the display order.
    migrations.Add(
        "mall", 1,
        {
            "CREATE TABLE mall_rewards ("
            " id INTEGER PRIMARY KEY,"
            " position INTEGER NOT NULL,"
            " name TEXT NOT NULL,"
            " value_cents INTEGER NOT NULL,"
            " price INTEGER NOT NULL CHECK (price > 0),"
            " describe TEXT NOT NULL,"
            " link TEXT NOT NULL,"
            " type INTEGER NOT NULL,"
            " daily_stock INTEGER NOT NULL)",
            // Items taken per reward and server day; the stock left is daily_stock minus today's count.
            "CREATE TABLE mall_stock ("
            " reward_id INTEGER NOT NULL REFERENCES mall_rewards(id),"
            " day INTEGER NOT NULL,"
            " taken INTEGER NOT NULL,"
            " PRIMARY KEY (reward_id, day))",
            // A redemption copies the reward's name, value and type, so the record stays as it was bought.
            "CREATE TABLE mall_redemptions ("
            " id INTEGER PRIMARY KEY,"
            " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
            " reward_id INTEGER NOT NULL REFERENCES mall_rewards(id),"
            " name TEXT NOT NULL,"
            " value_cents INTEGER NOT NULL,"
            " type INTEGER NOT NULL,"
            " price INTEGER NOT NULL,"
            " time INTEGER NOT NULL,"
            " claim_code TEXT NOT NULL DEFAULT '',"
            " issued_time INTEGER)",
            "CREATE INDEX mall_redemptions_by_account ON mall_redemptions(account_id)",
            // A payout to PayPal: from the cash balance (redemption_id NULL) or of a PayPal reward.
            "CREATE TABLE mall_cashouts ("
            " id INTEGER PRIMARY KEY,"
            " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
            " redemption_id INTEGER UNIQUE REFERENCES mall_redemptions(id) ON DELETE CASCADE,"
            " channel TEXT NOT NULL,"
            " first_name TEXT NOT NULL,"
            " last_name TEXT NOT NULL,"
            " email TEXT NOT NULL,"
            " cash_cents INTEGER NOT NULL CHECK (cash_cents > 0),"
            " time INTEGER NOT NULL,"
            " paid_time INTEGER)",
            "CREATE INDEX mall_cashouts_by_account ON mall_cashouts(account_id)",
            "INSERT INTO mall_rewards (id, position, name, value_cents, price, describe, link, type, "
            "daily_stock)"
            " VALUES"
            " (1, 1, '$5 Amazon Gift Card', 500, 500000,"
            "  'An Amazon gift card worth $5. Its code is sent after a review of up to 7 days.', '', 0, 20),"
            " (2, 2, '$10 Amazon Gift Card', 1000, 950000,"
            "  'An Amazon gift card worth $10. Its code is sent after a review of up to 7 days.', '', 0, 10),"
            " (3, 3, '$5 Purlow Gift Card', 500, 500000,"
            "  'A Purlow gift card worth $5. Its code is sent after a review of up to 7 days.', '', 1, 20),"
            " (4, 4, '$10 Purlow Gift Card', 1000, 950000,"
            "  'A Purlow gift card worth $10. Its code is sent after a review of up to 7 days.', '', 1, 10),"
            " (5, 5, '$1 PayPal Cash', 100, 100000,"
            "  '$1 paid to your PayPal account once you enter your PayPal details.', '', 2, 50),"
            " (6, 6, '$10 PayPal Cash', 1000, 900000,"
            "  '$10 paid to your PayPal account once you enter your PayPal details.', '', 2, 5)",
        });
}

}  // namespace tindra::server
