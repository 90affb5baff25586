# The star widget colours the chosen number of stars green and the rest white; only four or five stars
# send the player to the store page. Submitting swaps the stars for the thank-you view.
spawn {"name":"RateWidget","components":[{"type":"Ratingss","Rating":"Stars","Thankyou":"Thanks","submit":"Submit","btn1":"Stars/Star1","btn2":"Stars/Star2","btn3":"Stars/Star3","btn4":"Stars/Star4","btn5":"Stars/Star5"}],"children":[{"name":"Stars","children":[{"name":"Star1","components":[{"type":"Button"},{"type":"Image"}]},{"name":"Star2","components":[{"type":"Button"},{"type":"Image"}]},{"name":"Star3","components":[{"type":"Button"},{"type":"Image"}]},{"name":"Star4","components":[{"type":"Button"},{"type":"Image"}]},{"name":"Star5","components":[{"type":"Button"},{"type":"Image"}]}]},{"name":"Thanks","active":false},{"name":"Submit","active":false}]}
frames 1
log-clear
call @Ratingss onRate3
expect /RateWidget/Stars/Star1:Image.color == "(0, 1, 0, 1)"
expect /RateWidget/Stars/Star3:Image.color == "(0, 1, 0, 1)"
expect /RateWidget/Stars/Star4:Image.color == "(1, 1, 1, 1)"
expect /RateWidget/Stars/Star5:Image.color == "(1, 1, 1, 1)"
expect /RateWidget/Submit.active == true
expect-no-log "openUrl: market://details?id=com.zorvel.game"
call @Ratingss onRate1
expect /RateWidget/Stars/Star1:Image.color == "(0, 1, 0, 1)"
expect /RateWidget/Stars/Star2:Image.color == "(1, 1, 1, 1)"
expect-no-log "openUrl: market://details?id=com.zorvel.game"
call @Ratingss onRate4
expect /RateWidget/Stars/Star4:Image.color == "(0, 1, 0, 1)"
expect /RateWidget/Stars/Star5:Image.color == "(1, 1, 1, 1)"
expect-log "openUrl: market://details?id=com.zorvel.game"
log-clear
call @Ratingss onRate5
expect /RateWidget/Stars/Star5:Image.color == "(0, 1, 0, 1)"
expect-log "openUrl: market://details?id=com.zorvel.game"
call @Ratingss onSubmit
expect /RateWidget/Stars.active == false
expect /RateWidget/Submit.active == false
expect /RateWidget/Thanks.active == true
